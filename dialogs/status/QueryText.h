#pragma once
// The texts the query dialogs make of the library's answers.
#include <string>
#include <vector>

namespace dialogs {

// Cuts characters of code 32 or less (blanks, zeros, control characters) from both ends.
std::string trimControls(const std::string &s);

// The non-fiscal sales block as one line: each whole piece of 14 characters followed by
// " , "; what is left after the last whole piece is dropped.
std::string salesLine(const std::string &block);

// The fields between commas, each trimmed of blanks and control characters: K commas give
// K+1 fields, a text without commas (the empty one too) one field.
std::vector<std::string> commaFields(const std::string &text);

} // namespace dialogs
