/*
 * Reads a file whole into a string and pulls the bracketed section names out of such text, for the
 * check dialog's bank list.
 */
#include "dialogs/docprinter/BankList.h"

#include <fstream>

namespace dialogs {

std::vector<std::string> bankNames(std::string_view content) {
    content = content.substr(0, content.find('\0'));
    std::vector<std::string> names;
    size_t open = content.find('['), close = content.find(']');
    while (open != std::string_view::npos && close != std::string_view::npos) {
        names.emplace_back(close > open ? content.substr(open + 1, close - open - 1) : std::string_view());
        open = content.find('[', open + 1);
        close = content.find(']', close + 1);
    }
    return names;
}

std::optional<std::string> readWholeFile(const std::string &path) {
    // Opening at the end lets tellg give the file size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::string content(size_t(size), '\0');
    in.seekg(0);
    in.read(content.data(), size);
    // The string is cut to the bytes actually read, so a short read leaves no trailing zero bytes.
    content.resize(size_t(in.gcount()));
    return content;
}

} // namespace dialogs
