#pragma once
// The 48-column paper roll: line shapes shared by every document. Texts are cp1252.
#include "emulator/model/State.h"

#include <string>
#include <string_view>
#include <vector>

namespace printout {

constexpr int kWidth = 48;

struct Line {
    std::string text;
    bool bold = false;
};
using Lines = std::vector<Line>;

// UTF-8 literal in the paper's code page.
std::string t(std::string_view utf8);

std::string centre(std::string_view text);
// left and right on one line, blanks between (the right part wins when too long).
std::string spread(std::string_view left, std::string_view right);
std::string rule(char c = '-');
// Splits at line breaks and wraps at 48 columns.
void wrap(Lines &out, std::string_view text, bool bold = false);

// Cliché, registrations, separator and the line with date, time and counters.
void header(Lines &out, const ecf::State &s, const ecf::DateTime &now, std::string_view counter);
// Fiscal footer: maker and model, versions, coded GT, serial and the virtual mark.
void footer(Lines &out, const ecf::State &s, const ecf::DateTime &now);

// The GT written with the code word, as on the footer.
std::string codedGt(ecf::Cents gt);
// "T18,00%", "F1", "IS1"... for a tax slot.
std::string slotLabel(const ecf::State &s, int slot);

} // namespace printout
