#pragma once
// Windows-1252 <-> UTF-8. The library and the call log speak cp1252; the rest speaks UTF-8.
#include <string>
#include <string_view>

namespace base {

// Every cp1252 byte maps to one code point (the five undefined bytes pass as C1 controls).
std::string cp1252ToUtf8(std::string_view cp1252);

// Code points without a cp1252 byte become '?'; malformed UTF-8 bytes are taken as cp1252.
std::string utf8ToCp1252(std::string_view utf8);

// UTF-16 bytes (no byte-order mark) to cp1252, as Windows' ANSI functions read a "Unicode"
// text: a character without a cp1252 byte (a pair of surrogates is one) becomes '?'.
std::string utf16ToCp1252(std::string_view bytes, bool bigEndian);

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, surrogates or code
// points past U+10FFFF); 0 when none starts there. i < s.size().
size_t utf8At(std::string_view s, size_t i);
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view text);

} // namespace base
