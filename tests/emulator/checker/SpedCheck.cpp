// SPED files: every line framed by pipes with its register's field count and field forms,
// registers in their places, every block of the period's layout opened and closed in order
// with its counts, and block 9 counting the file; then the rules between records.
#include "tests/emulator/checker/Parse.h"
#include "tests/emulator/checker/SpedParts.h"

#include <map>
#include <regex>
#include <set>

namespace checker {
namespace {

// Field count (REG included) of the registers this checker knows (0200 by the period).
const std::map<std::string, size_t> kSpedFields = {
    {"0000", 15}, {"0190", 3},  {"0200", 0},  {"0460", 3}, {"C400", 5}, {"C405", 7}, {"C410", 3}, {"C420", 5},
    {"C425", 7},  {"C460", 10}, {"C470", 11}, {"C490", 8}, {"9900", 3}, {"9990", 2}, {"9999", 2}};

// A parent each register must follow (directly or through siblings and children).
const std::map<std::string, std::set<std::string>> kParents = {
    {"C400", {"C001", "C405", "C410", "C420", "C425", "C460", "C470", "C490"}},
    // A Z without sales (VL_BRT 0) has nothing under it: the next C405 may follow it directly.
    {"C405", {"C400", "C405", "C410", "C420", "C425", "C460", "C470", "C490"}},
    {"C410", {"C405"}},
    {"C420", {"C405", "C410", "C420", "C425"}},
    {"C425", {"C420", "C425"}},
    {"C460", {"C405", "C410", "C420", "C425", "C460", "C470"}},
    {"C470", {"C460", "C470"}},
    {"C490", {"C405", "C410", "C420", "C425", "C460", "C470", "C490"}},
    {"0190", {"0001", "0190"}},
    {"0200", {"0190", "0200"}},
    {"0460", {"0001", "0190", "0200", "0460"}}};

// Splits a line framed by pipes into the fields between them, skipping the first pipe and keeping
// empty fields: "|A||B|" gives A, an empty field and B.
std::vector<std::string> pipes(const std::string &l) {
    std::vector<std::string> f;
    size_t at = 1;
    while (at < l.size()) {
        const size_t end = l.find('|', at);
        if (end == std::string::npos)
            break;
        f.push_back(l.substr(at, end - at));
        at = end + 1;
    }
    return f;
}

// Each register's own fields.
void fields(const Record &r, std::vector<std::string> &errors) {
    // Fields are 1-based, with field 1 the REG, matching the keys "1", "2"… that checkSped stores.
    auto field = [&](size_t k) { return r[std::to_string(k)]; };
    auto need = [&](bool good, const char *what) {
        if (!good)
            errors.push_back(at(r, what));
    };
    const std::string &reg = r.type;
    if (reg == "0000") {
        // Fields 4 and 5 must be dates, field 14 the profile A, B or C, and field 7 a CNPJ of 14
        // digits.
        need(spedDate(field(4)) && spedDate(field(5)), "period dates");
        need(field(14) == "A" || field(14) == "B" || field(14) == "C", "profile");
        need(allDigits(field(7)) && field(7).size() == 14, "CNPJ");
    } else if (reg == "0190" || reg == "0200" || reg == "0460") {
        need(!field(2).empty() && !field(3).empty(), "code and description");
    } else if (reg == "C400") {
        need(field(2) == "2D" || field(2) == "02" || field(2) == "60", "model");
        need(!field(3).empty() && field(3).size() <= 20 && !field(4).empty() && field(4).size() <= 21,
             "ECF model and serial");
        // The tests are joined by &&, so stoi is reached only after the digit and length tests
        // have passed.
        need(allDigits(field(5)) && field(5).size() <= 3 && std::stoi(field(5)) > 0, "ECF_CX");
    } else if (reg == "C405") {
        need(spedDate(field(2)), "DT_DOC");
        need(allDigits(field(3)) && field(3).size() <= 3 && allDigits(field(4)) && field(4).size() <= 6 &&
                 allDigits(field(5)) && field(5).size() <= 9,
             "counters");
        need(spedNumber(field(6), 2, false) && spedNumber(field(7), 2, false), "amounts");
        // GT_FIN (field 6) may not be below VL_BRT (field 7), compared as values with two
        // decimals.
        need(spedValue(field(6), 2) >= spedValue(field(7), 2), "GT_FIN below VL_BRT");
    } else if (reg == "C410") {
        need(spedNumber(field(2), 2, true) && spedNumber(field(3), 2, true), "amounts");
    } else if (reg == "C420") {
        // Compiled once, on the first C420 met.
        static const std::regex code(
            "^([0-9]{2}[TS][0-9]{4}|[TS][0-9]{4}|F[0-9]|I[0-9]|N[0-9]|FS[0-9]|IS[0-9]|"
            "NS[0-9]|OPNF|DT|DS|DO|AT|AS|AO|Can-T|Can-S|Can-O|IOF)$");
        need(std::regex_match(field(2), code), "COD_TOT_PAR");
        need(spedNumber(field(3), 2, false), "VLR_ACUM_TOT");
        need(field(4).empty() || (allDigits(field(4)) && field(4).size() == 2), "NR_TOT");
    } else if (reg == "C425") {
        need(!field(2).empty() && spedNumber(field(3), 3, false) && !field(4).empty() &&
                 spedNumber(field(5), 2, false) && spedNumber(field(6), 2, true) &&
                 spedNumber(field(7), 2, true),
             "item summary");
    } else if (reg == "C460") {
        need(field(2) == "2D", "model");
        need(field(3) == "00" || field(3) == "01" || field(3) == "02", "COD_SIT");
        need(allDigits(field(4)) && field(4).size() <= 9, "NUM_DOC");
        // COD_SIT 02 marks a cancelled document: fields 5 to 8 must then be empty, and otherwise
        // they must hold a date and three amounts.
        if (field(3) == "02")
            need(field(5).empty() && field(6).empty() && field(7).empty() && field(8).empty(),
                 "cancelled document with data");
        else
            need(spedDate(field(5)) && spedNumber(field(6), 2, false) && spedNumber(field(7), 2, true) &&
                     spedNumber(field(8), 2, true),
                 "date and values");
        // An optional buyer id of 11 or 14 digits.
        need(field(9).empty() || (allDigits(field(9)) && (field(9).size() == 11 || field(9).size() == 14)),
             "CPF_CNPJ");
    } else if (reg == "C470") {
        need(!field(2).empty() && spedNumber(field(3), 3, false) && spedNumber(field(4), 3, true),
             "quantities");
        need(!field(5).empty() && spedNumber(field(6), 2, false), "UNID and VL_ITEM");
        // The CST has three digits and the CFOP four starting with 5.
        need(allDigits(field(7)) && field(7).size() == 3 && allDigits(field(8)) && field(8).size() == 4 &&
                 field(8)[0] == '5',
             "CST and CFOP");
        need(spedNumber(field(9), 2, true) && spedNumber(field(10), 2, true) &&
                 spedNumber(field(11), 2, true),
             "rate, PIS and COFINS");
    } else if (reg == "C490") {
        need(allDigits(field(2)) && field(2).size() == 3 && allDigits(field(3)) && field(3).size() == 4,
             "CST and CFOP");
        need(spedNumber(field(4), 2, true) && spedNumber(field(5), 2, false) &&
                 spedNumber(field(6), 2, false) && spedNumber(field(7), 2, false),
             "amounts");
    }
}

} // namespace

Result checkSped(const std::string &path) {
    Result res;
    auto &errors = res.errors;
    std::string bytes;
    std::vector<std::string> lines;
    if (!fileLines(path, res, bytes, lines))
        return res;
    // Stays default unless the first line holds a date in its fourth field; its fields0200 and
    // blocks then decide the 0200 field count and the expected blocks.
    SpedPeriod period;
    std::map<std::string, int64_t> count;
    std::string previous, blocks;
    char block = 0;         // the block open, 0 between blocks
    int64_t blockLines = 0; // its lines so far
    bool empty = false;     // opened with IND_MOV 1
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        const int n = int(i + 1);
        const std::string where = "line " + std::to_string(n);
        // Six characters is the shortest line that can hold a framed register, such as "|0000|".
        if (l.size() < 6 || l.front() != '|' || l.back() != '|') {
            errors.push_back(where + ": not framed by pipes");
            continue;
        }
        const auto f = pipes(l);
        const std::string reg = f.empty() ? "" : f[0];
        Record r;
        r.type = reg;
        r.line = n;
        for (size_t k = 0; k < f.size(); ++k)
            r.fields[std::to_string(k + 1)] = f[k];
        if ((n == 1) != (reg == "0000"))
            errors.push_back(where + ": 0000 must be the first line");
        if (n == 1 && f.size() > 4 && spedDate(f[3]))
            period = spedPeriod(f[3]);
        count[reg]++;
        // Blocks: x001 opens the next block of the layout, x990 closes it with its count.
        const bool opens = reg.size() == 4 && reg.substr(1) == "001",
                   closes = reg.size() == 4 && reg.substr(1) == "990";
        // An opener inside an open block is reported but still opens the new block.
        if (opens) {
            if (block)
                errors.push_back(where + ": block " + reg[0] + " opened inside block " + block);
            block = reg[0];
            blocks += block;
            // Starts at 1 for block 0 so that 0000, read before 0001, counts in it; the increment
            // below then counts the opener itself.
            blockLines = block == '0' ? 1 : 0; // 0000 belongs to block 0
            // IND_MOV 1 marks a block without data; any value other than 0 or 1 is reported.
            empty = f.size() == 2 && f[1] == "1";
            if (f.size() != 2 || (f[1] != "0" && f[1] != "1"))
                errors.push_back(where + ": IND_MOV of " + reg);
        } else if (reg != "0000" && reg != "9999" && (!block || reg[0] != block)) {
            errors.push_back(where + ": " + reg + " outside its block");
        }
        ++blockLines;
        // A block opened with IND_MOV 1 may hold only its opener and closer.
        if (block && !opens && !closes && empty && reg[0] == block)
            errors.push_back(where + ": " + reg + " in a block opened without data");
        if (closes) {
            // 9990 counts 9999 too, the line after it
            const int64_t lines9 = blockLines + (reg == "9990" ? 1 : 0);
            if (f.size() != 2 || !allDigits(f[1]) || std::stoll(f[1]) != lines9)
                errors.push_back(where + ": line count of block " + reg[0]);
            // A block declared with data whose closer comes right after its opener is reported.
            if (!empty && previous.size() == 4 && previous.substr(1) == "001")
                errors.push_back(where + ": block " + reg[0] + " opened with data has none");
            block = 0;
        }
        // Only registers listed in kParents are checked, against the register on the line just
        // before: a C425 after a C410 is reported.
        if (const auto p = kParents.find(reg); p != kParents.end() && !p->second.count(previous))
            errors.push_back(where + ": " + reg + " after " + previous);
        if (!opens && !closes) {
            const auto known = kSpedFields.find(reg);
            // 0200's field count comes from the period; openers and closers are skipped here, and
            // other registers use the table.
            const size_t expected = reg == "0200"                ? period.fields0200
                                    : known == kSpedFields.end() ? 0
                                                                 : known->second;
            if (known == kSpedFields.end())
                errors.push_back(where + ": unknown register '" + reg + "'");
            else if (f.size() != expected)
                errors.push_back(where + ": " + reg + " has " + std::to_string(f.size()) +
                                 " fields, layout " + std::to_string(expected));
            else
                fields(r, errors);
        }
        // 9999 must follow 9990 directly, be the last line and declare the number of lines in the
        // file.
        if (reg == "9999") {
            if (previous != "9990")
                errors.push_back(where + ": 9999 does not follow 9990");
            if (f.size() != 2 || !allDigits(f[1]) || std::stoll(f[1]) != int64_t(lines.size()))
                errors.push_back(where + ": line count of the file");
            if (i + 1 != lines.size())
                errors.push_back(where + ": 9999 not last");
        }
        previous = reg;
        res.records.push_back(std::move(r));
    }
    // blocks holds the letters of the opened blocks in order, which must equal the period's
    // layout.
    if (blocks != period.blocks)
        errors.push_back("blocks " + blocks + ", the period's layout has " + period.blocks);
    // 9900: one per register present, with its count; its own count too.
    std::map<std::string, int64_t> declared;
    for (const auto *r : res.of("9900"))
        declared[(*r)["2"]] += r->num("3");
    // Every register read counts, 9900 itself included, so 9900 must declare its own number of
    // lines.
    for (const auto &[reg, c] : count)
        if (declared[reg] != c)
            errors.push_back("9900 of " + reg + ": " + std::to_string(declared[reg]) + ", file has " +
                             std::to_string(c));
    for (const auto &[reg, c] : declared)
        if (!count.count(reg))
            errors.push_back("9900 counts " + reg + ", which is not in the file");
    // The rules between records run after the structure checks, whatever errors were found.
    spedRules(res, errors);
    return res;
}

} // namespace checker
