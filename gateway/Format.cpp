/*
 * Builds the texts of call-log records. callText renders a call as name(arg,arg,...); and dataText
 * joins name=value items with single line feeds through appendItem. cutTrailingControls trims an
 * out-buffer's padding.
 */
#include "gateway/Format.h"

namespace gateway {

std::string cutTrailingControls(const std::string &s) {
    size_t end = s.size();
    // The cast to unsigned char makes bytes above 127, such as cp1252 letters, count as high
    // rather than negative, so they are kept.
    while (end > 0 && static_cast<unsigned char>(s[end - 1]) <= 32)
        --end;
    return s.substr(0, end);
}

std::string callText(const char *function, std::initializer_list<std::string> args) {
    std::string text = function;
    text += '(';
    bool first = true;
    for (const auto &a : args) {
        // Example: callText("F", {Q("a"), N(3)}) gives F("a",3);
        if (!first)
            text += ',';
        text += a;
        first = false;
    }
    return text + ");";
}

void appendItem(std::string &data, const char *name, const std::string &value) {
    if (!data.empty())
        data += '\n';
    data += name;
    data += '=';
    data += value;
}

std::string dataText(std::initializer_list<std::pair<const char *, std::string>> items) {
    std::string text;
    for (const auto &[name, value] : items)
        appendItem(text, name, value);
    return text;
}

} // namespace gateway
