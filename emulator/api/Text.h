#pragma once
// Text at the C boundary: inputs may be null or huge, outputs must never pass the
// length the caller prepared.
#include <cstddef>
#include <string>
#include <string_view>

namespace api {

// Longest input text the printer looks at; anything beyond is cut, as a real
// printer's line buffer would.
constexpr std::size_t kMaxInput = 4096;

// A null pointer is an empty text.
std::string in(const char *text);

// A file name as a caller hands it (Windows-1252) in the system's encoding (UTF-8), so that
// "relatório.txt" is the name the user sees; Windows forms are mapped later, where it is opened.
std::string fileName(const char *text);

// Writes at most maxLen characters of text and a zero into buffer (maxLen + 1 bytes).
void out(char *buffer, std::size_t maxLen, std::string_view text);

// A cp1252 text (a path) in at most max characters: its start and its end with an ellipsis
// between, so both the folder and the file name stay readable.
std::string middleCut(std::string_view text, std::size_t max);

// UTF-8 literal to the library's code page.
std::string cp(std::string_view utf8);

} // namespace api
