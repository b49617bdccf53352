/*
 * Reads a profile file whole and looks values up in its text. iniLoad opens the file and tells a
 * missing file from an unreadable one by the open's errno and by whether the name is a symbolic
 * link. It then reads every byte and drops a UTF-8 mark, or turns marked UTF-16 into Windows-1252.
 * iniValue scans that text line by line, tracking whether the last section header matched, and
 * returns the first matching key's value, trimmed and unquoted. iniRead chains the two, and
 * iniReadString adds a default.
 */
#include "base/IniProfile.h"

#include "base/Cp1252.h"
#include "base/Platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace base {
namespace {

// CR counts as a blank because getline leaves the CR of a Windows line ending in place; " key \r"
// gives "key".
std::string trim(const std::string &s) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The profile functions drop one pair of matching quotes around a value.
std::string unquote(std::string v) {
    // Both ends must carry the same mark, so "abc' stays as it is, and a lone quote (size 1) is
    // kept.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Lengths must match first; each byte is then folded through std::tolower, so "Printer" and
// "PRINTER" are one name.
bool sameName(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

IniFile iniLoad(const std::string &path) {
    IniFile f;
    // Cleared so that a read error that leaves errno untouched is reported as EIO below, not as a
    // stale number.
    errno = 0;
    std::FILE *in = platform::openStdio(path, "rb");
    if (!in) {
        // Only no file at all (or no folder on the way) is a missing file: a symbolic link to
        // nothing names a file that should be there and cannot be read.
        const int why = errno;
        std::error_code ec;
        const bool link =
            std::filesystem::is_symlink(std::filesystem::symlink_status(platform::fsPath(path), ec));
        // symlink_status may overwrite errno, so the open's own error is put back before it is
        // judged.
        errno = why;
        if ((errno == ENOENT || errno == ENOTDIR) && !link) {
            f.state = IniFile::Missing;
        } else {
            f.state = IniFile::Unreadable;
            f.errnum = errno;
            f.error = std::strerror(errno);
        }
        return f;
    }
    // fread returns 0 both at the end and on an error; ferror below tells the two apart.
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        f.text.append(buf, n);
    // A folder opens and then fails its first read.
    if (std::ferror(in)) {
        f.state = IniFile::Unreadable;
        f.errnum = errno ? errno : EIO;
        f.error = std::strerror(f.errnum);
        // An unreadable file never carries part of its bytes.
        f.text.clear();
    } else {
        // "\xFF\xFE" is little endian and "\xFE\xFF" big endian; a first byte of 0xFE selects big
        // endian, and the two mark bytes are skipped.
        f.state = IniFile::Read;
        // Notepad's "Unicode" is UTF-16 with its mark, in either byte order: read as its text.
        if (f.text.rfind("\xEF\xBB\xBF", 0) == 0)
            f.text.erase(0, 3);
        else if (f.text.rfind("\xFF\xFE", 0) == 0 || f.text.rfind("\xFE\xFF", 0) == 0)
            f.text = utf16ToCp1252(std::string_view(f.text).substr(2), f.text[0] == '\xFE');
    }
    std::fclose(in);
    return f;
}

std::optional<std::string> iniValue(const std::string &text, const std::string &section,
                                    const std::string &key) {
    std::istringstream in(text);
    std::string line;
    bool inSection = false;
    const std::string wantedSection = trim(section), wantedKey = trim(key);
    // inSection starts false, so keys above the first header are never matched.
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            const auto close = t.find(']');
            // A header without ']' takes the rest of the line as its name, so "[Printer" names
            // Printer. A later section of the same name is searched again.
            inSection = sameName(
                trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)), wantedSection);
            continue;
        }
        if (!inSection)
            continue;
        // Split at the first '=', so "a=b=c" gives key a and value "b=c".
        const auto eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        if (sameName(trim(t.substr(0, eq)), wantedKey))
            return unquote(trim(t.substr(eq + 1)));
    }
    // Only a missing section or key ends here; a present key with an empty value returns "" above.
    return std::nullopt;
}

std::optional<std::string> iniRead(const std::string &path, const std::string &section,
                                   const std::string &key) {
    const IniFile f = iniLoad(path);
    // Missing and Unreadable both give nothing.
    if (f.state != IniFile::Read)
        return std::nullopt;
    return iniValue(f.text, section, key);
}

std::string iniReadString(const std::string &path, const std::string &section, const std::string &key,
                          const std::string &def) {
    return iniRead(path, section, key).value_or(def);
}

} // namespace base
