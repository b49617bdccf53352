#pragma once
// Building blocks of the gateway operations: argument passing, out-buffers, call texts and
// data texts of the call log.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace gateway {

// An empty text reaches the library as a null pointer.
inline const char *cstr(const std::string &s) {
    return s.empty() ? nullptr : s.c_str();
}

// Out-buffer filled by the operation: exactly len spaces (earlier content replaced).
inline char *prepare(std::string &buf, size_t len) {
    buf.assign(len, ' ');
    return buf.data();
}

// Out-buffer prepared by the caller: padded with spaces to at least len, so the library
// can never write past it.
inline char *ensure(std::string &buf, size_t len) {
    if (buf.size() < len)
        buf.append(len - buf.size(), ' ');
    return buf.data();
}

// The library's answer: the buffer up to its terminating zero.
inline std::string untilZero(const std::string &buf) {
    return buf.substr(0, buf.find('\0'));
}

// Cuts trailing characters of code 32 or less (blanks, zero bytes, control characters).
std::string cutTrailingControls(const std::string &s);

// Call text arguments: Q quoted (unescaped), N decimal, B bare.
inline std::string Q(const std::string &s) {
    return "\"" + s + "\"";
}
inline std::string N(int32_t n) {
    return std::to_string(n);
}
inline std::string B(const std::string &s) {
    return s;
}

// name(arg,arg,...);
std::string callText(const char *function, std::initializer_list<std::string> args);

// Appends one name=value item, after a single line feed when data already holds one.
void appendItem(std::string &data, const char *name, const std::string &value);

// name=value items joined by a single line feed.
std::string dataText(std::initializer_list<std::pair<const char *, std::string>> items);

} // namespace gateway
