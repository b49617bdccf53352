#pragma once
// Windows-1252 <-> UTF-8. The library and the call log speak cp1252; the rest speaks UTF-8.
#include <string>
#include <string_view>

namespace base {

// Every cp1252 byte maps to one code point (the five undefined bytes pass as C1 controls).
std::string cp1252ToUtf8(std::string_view cp1252);

// Code points without a cp1252 byte become '?'; malformed UTF-8 bytes are taken as cp1252.
std::string utf8ToCp1252(std::string_view utf8);

// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view text);

} // namespace base
