#include "base/DrivePath.h"

#include "base/Platform.h"

#include <cctype>
#include <string_view>

namespace base {

std::string drivePath(const std::string &in) {
    if (platform::kWindows)
        return in;
    std::string out;
    size_t from = 0;
    if (in.size() >= 2 && std::isalpha(static_cast<unsigned char>(in[0])) && in[1] == ':') {
        from = 2;
        out.push_back('.');
        if (in.size() == 2 || (in[2] != '\\' && in[2] != '/'))
            out.push_back('/');
    } else if (!in.empty() && in[0] == '\\') {
        // "\x" (and "\\x") is rooted on the current drive: here, the working folder, never "/".
        out.push_back('.');
    }
    for (char c : std::string_view(in).substr(from)) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    return out;
}

} // namespace base
