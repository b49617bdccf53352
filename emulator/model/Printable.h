#pragma once
// Text that reaches the paper and the detail tape: every byte must print.
#include <string>
#include <string_view>

namespace ecf {

// No control byte (below 32, 127, and the five bytes Windows-1252 leaves undefined, which read
// as C1 controls); line breaks (CR, LF) only where lineBreaks, for free text the printer folds
// into paper lines.
bool printable(std::string_view text, bool lineBreaks = false);

// The text with every byte that does not print made a blank (for lines an older version let in).
std::string blanked(std::string_view text);

// A parameter's letters in upper case (codes such as "D", "ff", "i").
std::string upper(std::string text);

// A name as the printer keeps it: without blanks (spaces and Windows-1252's no-break space, 0xA0)
// at either end.
std::string trimmed(std::string_view text);

// Whether two names (Windows-1252) are one: blanks at their ends aside, and letters in either
// case, accented ones too ("CARTÃO " is "Cartão").
bool sameName(std::string_view a, std::string_view b);

} // namespace ecf
