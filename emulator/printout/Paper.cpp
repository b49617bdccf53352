/*
 * Builds fixed-width text lines kWidth columns wide for the paper: UTF-8 is converted to cp1252,
 * texts are centred, spread to both margins or wrapped, and the receipt's header and footer are
 * composed from the State's identity, counters and grand total.
 */
#include "emulator/printout/Paper.h"

#include "base/Cp1252.h"

#include <cstdio>

namespace printout {

std::string t(std::string_view utf8) {
    return base::utf8ToCp1252(utf8);
}

// Only left padding is added, half the spare room rounded down: a 10-character text on 48 columns
// gets 19 spaces. A text that is too long is cut.
std::string centre(std::string_view text) {
    if (int(text.size()) >= kWidth)
        return std::string(text.substr(0, kWidth));
    return std::string((kWidth - text.size()) / 2, ' ') + std::string(text);
}

// The right text is kept whole, and the left text is cut so that at least one space separates the
// two.
std::string spread(std::string_view left, std::string_view right) {
    if (right.size() >= size_t(kWidth))
        return std::string(right.substr(0, kWidth));
    const size_t room = kWidth - right.size();
    std::string l(left.substr(0, room > 1 ? room - 1 : 0));
    return l + std::string(kWidth - l.size() - right.size(), ' ') + std::string(right);
}

std::string rule(char c) {
    return std::string(kWidth, c);
}

// Lines are cut hard at kWidth, and "\r\n" counts as one break. An empty text, or a text ending in
// a break, yields one empty line at the end.
void wrap(Lines &out, std::string_view text, bool bold) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        do {
            out.push_back({std::string(piece.substr(0, kWidth)), bold});
            piece.remove_prefix(piece.size() < size_t(kWidth) ? piece.size() : kWidth);
        } while (!piece.empty());
        if (end >= text.size())
            break;
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

void header(Lines &out, const ecf::State &s, const ecf::DateTime &now, std::string_view counter) {
    out.push_back({centre(s.id.owner), false});
    out.push_back({centre(s.id.address), false});
    out.push_back({centre(s.id.city), false});
    out.push_back({"CNPJ:" + s.id.cnpj, false});
    out.push_back({"IE:" + s.id.ie, false});
    out.push_back({"IM:" + s.id.im, false});
    out.push_back({rule(), false});
    out.push_back(
        {spread(now.dmy() + " " + now.hms() + "   " + std::string(counter), "COO:" + ecf::digits(s.c.coo, 6)),
         false});
}

void footer(Lines &out, const ecf::State &s, const ecf::DateTime &now) {
    char ecfNo[40];
    // The modulos keep the ECF number to three digits and the store number to four.
    std::snprintf(ecfNo, sizeof ecfNo, " ECF:%03d LJ:%04d", s.id.ecf % 1000, s.id.store % 10000);
    out.push_back({rule(), false});
    out.push_back({s.id.brand + " " + s.id.model + " " + s.id.type, false});
    out.push_back({t("VERSÃO:") + s.id.firmware + ecfNo, false});
    out.push_back({codedGt(s.gt) + " " + now.dmy() + " " + now.hms(), false});
    out.push_back({spread("FAB:" + s.id.serial, "BR"), true});
    out.push_back({centre(t("IMPRESSORA VIRTUAL - SEM VALOR FISCAL")), false});
}

// Each decimal digit is mapped to a letter of word, 0 to 'Q' and 1 to 'W', so a grand total of 12
// ends in "WE" after sixteen 'Q's.
std::string codedGt(ecf::Cents gt) {
    static const char word[] = "QWERTYUIOP";
    std::string d = ecf::digits(gt, 18), out;
    for (char c : d)
        out += word[c - '0'];
    return out;
}

// Slots from kRates up take fixed labels. A rate slot shows T, or S for ISS, with its percentage:
// pct 1800 gives "T18,00%".
std::string slotLabel(const ecf::State &s, int slot) {
    static const char *const fixed[] = {"F1", "I1", "N1", "FS1", "IS1", "NS1"};
    if (slot >= ecf::kRates)
        return fixed[slot - ecf::kRates];
    const auto &r = s.rates[slot];
    char b[16];
    std::snprintf(b, sizeof b, "%c%02d,%02d%%", r.iss ? 'S' : 'T', r.pct / 100 % 100, r.pct % 100);
    return b;
}

} // namespace printout
