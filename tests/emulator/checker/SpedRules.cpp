// The rules between the records of a SPED file, as a tax validator and an auditor apply them:
// who the file is about, what block 0 must define for block C, and block C adding up.
#include "tests/emulator/checker/Parse.h"
#include "tests/emulator/checker/SpedParts.h"
#include "tests/emulator/checker/TaxIds.h"

#include <map>
#include <regex>
#include <set>

namespace checker {
namespace {

using Errors = std::vector<std::string>;

// Fields are keyed by their position as text; the value is in cents, and an empty or malformed
// field counts as 0.
int64_t cents(const Record &r, int field) {
    return spedValue(r[std::to_string(field)], 2);
}

// 1250 gives "12,50"; for 7, 100 + 7 = 107 keeps its last two digits and gives "0,07".
std::string money(int64_t v) {
    return std::to_string(v / 100) + "," + std::to_string(100 + v % 100).substr(1);
}

// 0000: the layout of its period, and registrations that exist.
void identity(const Record &r, Errors &errors) {
    const std::string uf = r["9"];
    // COD_VER in field 2 must equal the version that spedPeriod derives from DT_INI in field 4.
    if (r["2"] != spedPeriod(r["4"]).version)
        errors.push_back(at(r, "COD_VER " + r["2"] + " is not the layout of a period from " + r["4"]));
    // Both dates go through sortable so that the string comparison follows the calendar.
    if (sortable(r["4"]) > sortable(r["5"]))
        errors.push_back(at(r, "DT_INI after DT_FIN"));
    if (r["3"] != "0" && r["3"] != "1")
        errors.push_back(at(r, "COD_FIN"));
    if (r["15"] != "0" && r["15"] != "1")
        errors.push_back(at(r, "IND_ATIV"));
    if (!validCpfCnpj(r["7"]))
        errors.push_back(at(r, "CNPJ " + r["7"] + " has wrong check digits"));
    // Empty is rejected explicitly, whatever validIe answers for the state.
    if (!validIe(r["10"], uf) || r["10"].empty())
        errors.push_back(at(r, "IE '" + r["10"] + "' is not a registration of " + uf));
    if (!validMunicipality(r["11"], uf))
        errors.push_back(at(r, "COD_MUN '" + r["11"] + "' is no municipality of " + uf));
}

// Every item and unit block C names is defined in block 0, once; every observation too.
void references(const Result &res, Errors &errors) {
    std::set<std::string> units, items, notes;
    // Field 2 is the code. When a code repeats, the first definition stays and each later one is
    // reported.
    auto define = [&](std::set<std::string> &set, const char *reg) {
        for (const auto *r : res.of(reg))
            if (!set.insert((*r)["2"]).second)
                errors.push_back(at(*r, "defined twice"));
    };
    define(units, "0190");
    define(items, "0200");
    define(notes, "0460");
    auto need = [&](const std::set<std::string> &set, const Record &r, const char *field, const char *what) {
        if (!set.count(r[field]))
            errors.push_back(at(r, std::string(what) + " '" + r[field] + "' not defined in block 0"));
    };
    // A 0200 item's unit, in field 6, must itself be a 0190.
    for (const auto *r : res.of("0200"))
        need(units, *r, "6", "unit");
    for (const char *reg : {"C425", "C470"})
        for (const auto *r : res.of(reg)) {
            need(items, *r, "2", "item");
            // The unit is field 4 in C425 and field 5 in C470.
            need(units, *r, reg == std::string("C425") ? "4" : "5", "unit");
        }
    // The observation in field 8 is optional and is checked only when present.
    for (const auto *r : res.of("C490"))
        if (!(*r)["8"].empty())
            need(notes, *r, "8", "observation");
}

// The tax situation a C420 totalizer sums, as its C490 carry it: "T1800" taxed at 18 %, "F",
// "I", "N"; empty for the totalizers that no analytic record follows.
std::string situationOfTotalizer(const std::string &code) {
    std::smatch m;
    // Up to two leading digits may come before T: "01T1800" and "T1800" both give "T1800".
    if (std::regex_match(code, m, std::regex("^[0-9]{0,2}T([0-9]{4})$")))
        return "T" + m[1].str();
    // "F1" gives "F"; codes such as "AT" match neither form and give empty.
    if (std::regex_match(code, std::regex("^[FIN][0-9]$")))
        return code.substr(0, 1);
    return "";
}

std::string situationOfCst(const std::string &cst, const std::string &rate) {
    // The first CST digit is dropped. With CST "000" and rate "18,00", 10000 + 1800 keeps "1800"
    // and gives "T1800", the form that situationOfTotalizer produces.
    const std::string tail = cst.substr(1);
    if (tail == "00" || tail == "20")
        return "T" + std::to_string(10000 + spedValue(rate, 2)).substr(1);
    if (tail == "10" || tail == "30" || tail == "60" || tail == "70")
        return "F";
    if (tail == "40")
        return "I";
    if (tail == "41" || tail == "50")
        return "N";
    // situationOfTotalizer never yields "?", so a C490 with another CST cannot match any C420
    // situation.
    return "?";
}

// One Z reduction with everything under it.
struct Day {
    // z is the C405 that opens the day; c410 is the last C410 met under it.
    const Record *z = nullptr, *c410 = nullptr;
    // Each C420 is paired with its C425 and each C460 with its C470.
    std::vector<std::pair<const Record *, std::vector<const Record *>>> totalizers, coupons;
    std::vector<const Record *> analytic;
};

std::vector<Day> days(const Result &res) {
    std::vector<Day> out;
    // Records are walked in file order, and each child is attached to the most recent parent of
    // the current day.
    for (const auto &r : res.records) {
        if (r.type == "C405") {
            out.emplace_back();
            out.back().z = &r;
        }
        // Skipped here: the C405 itself, anything before the first C405, records outside block C,
        // and C990. A C425 or C470 with no parent yet in the day is dropped.
        if (r.type == "C405" || out.empty() || r.type[0] != 'C' || r.type == "C990")
            continue;
        else if (r.type == "C410")
            out.back().c410 = &r;
        else if (r.type == "C420")
            out.back().totalizers.push_back({&r, {}});
        else if (r.type == "C425" && !out.back().totalizers.empty())
            out.back().totalizers.back().second.push_back(&r);
        else if (r.type == "C460")
            out.back().coupons.push_back({&r, {}});
        else if (r.type == "C470" && !out.back().coupons.empty())
            out.back().coupons.back().second.push_back(&r);
        else if (r.type == "C490")
            out.back().analytic.push_back(&r);
    }
    return out;
}

// Block C of one Z: each figure the sum of the ones below it.
void day(const Day &d, char profile, Errors &errors) {
    const Record &z = *d.z;
    // These totalizer codes are left out of gross sales.
    static const std::set<std::string> outside = {"AT", "AS", "OPNF", "DO", "AO", "Can-O", "IOF"};
    int64_t gross = 0;
    std::map<std::string, int64_t> bySituation; // C420 by tax situation
    std::set<std::string> totalizers;
    for (const auto &[t, items] : d.totalizers) {
        const std::string code = (*t)["2"];
        // The same code may appear twice only with different NR_TOT values in field 4.
        if (!totalizers.insert(code + "|" + (*t)["4"]).second)
            errors.push_back(at(*t, code + " twice without NR_TOT to tell them apart"));
        if ((*t)["4"].empty() != (*t)["5"].empty())
            errors.push_back(at(*t, "NR_TOT without DESCR_NR_TOT or the other way round"));
        if (!outside.count(code))
            gross += cents(*t, 3);
        const std::string sit = situationOfTotalizer(code);
        // The key is created even for a value of zero, which matters for the map comparison below.
        if (!sit.empty())
            bySituation[sit] += cents(*t, 3);
        int64_t sum = 0;
        for (const auto *i : items)
            sum += cents(*i, 5);
        // Item summaries may only sit under a totalizer that has a tax situation.
        if (!items.empty() && (sit.empty()))
            errors.push_back(at(*t, "item summaries under " + code));
        if (profile == 'B' && !sit.empty() && sum != cents(*t, 3))
            errors.push_back(
                at(*t, code + " " + money(cents(*t, 3)) + " is not the sum of its C425, " + money(sum)));
    }
    // VL_BRT, field 7 of the C405, must equal the C420 sum without the excluded codes.
    if (gross != cents(z, 7))
        errors.push_back(
            at(z, "VL_BRT " + money(cents(z, 7)) + " is not the sum of its C420, " + money(gross)));
    if (cents(z, 7) == 0 && (d.c410 || !d.totalizers.empty() || !d.coupons.empty() || !d.analytic.empty()))
        errors.push_back(at(z, "records under a reduction without sales"));
    if (profile == 'C' && (d.c410 || !d.coupons.empty()))
        errors.push_back(at(z, "coupons or C410 in profile C"));
    for (const auto &[t, items] : d.totalizers)
        if (profile != 'B' && !items.empty())
            errors.push_back(at(*t, "C425 outside profile B"));

    // Coupons: each the sum of its items; items by CST, CFOP and rate for the analytic records.
    std::map<std::string, int64_t> items, analytic;
    int64_t pis = 0, cofins = 0;
    for (const auto &[c, lines] : d.coupons) {
        // COD_SIT "02" marks a cancelled coupon. Its items still enter the items map before it is
        // skipped.
        const bool cancelled = (*c)["3"] == "02";
        if (cancelled && !lines.empty())
            errors.push_back(at(*c, "items under a cancelled coupon"));
        if (!cancelled && lines.empty())
            errors.push_back(at(*c, "a coupon without items"));
        // DT_DOC, field 5, is compared with the reduction's movement day in field 2 of the C405.
        if (!cancelled && sortable((*c)["5"]) < sortable(z["2"]))
            errors.push_back(at(*c, "issued before its movement day"));
        if (!(*c)["9"].empty() && !validCpfCnpj((*c)["9"]))
            errors.push_back(at(*c, "buyer's CPF/CNPJ " + (*c)["9"] + " has wrong check digits"));
        int64_t value = 0, p = 0, k = 0;
        for (const auto *i : lines) {
            value += cents(*i, 6);
            p += cents(*i, 10);
            k += cents(*i, 11);
            // The key is CST|CFOP|rate in hundredths, for example "000|5102|1800", so that it
            // matches the analytic keys built below.
            items[(*i)["7"] + "|" + (*i)["8"] + "|" + std::to_string(spedValue((*i)["9"], 2))] +=
                cents(*i, 6);
        }
        if (cancelled)
            continue;
        if (value != cents(*c, 6))
            errors.push_back(at(*c, "VL_DOC " + (*c)["6"] + " is not the sum of its items, " + money(value)));
        // Empty PIS or COFINS fields are not compared, and they add 0 to the day's totals.
        if ((!(*c)["7"].empty() && p != cents(*c, 7)) || (!(*c)["8"].empty() && k != cents(*c, 8)))
            errors.push_back(at(*c, "PIS or COFINS is not the sum of its items'"));
        pis += cents(*c, 7);
        cofins += cents(*c, 8);
    }
    std::map<std::string, int64_t> analyticBySituation;
    for (const auto *a : d.analytic) {
        const int64_t base = cents(*a, 6), rate = spedValue((*a)["4"], 2), icms = cents(*a, 7);
        // base × rate over 10000 is the ICMS in cents, with one cent allowed either way: a base of
        // 10000 at rate 1800 gives 18000000, matching an ICMS of 1800.
        if (icms * 10000 < base * rate - 10000 || icms * 10000 > base * rate + 10000)
            errors.push_back(at(*a, "VL_ICMS is not VL_BC_ICMS at ALIQ_ICMS"));
        analytic[(*a)["2"] + "|" + (*a)["3"] + "|" + std::to_string(rate)] += cents(*a, 5);
        analyticBySituation[situationOfCst((*a)["2"], (*a)["4"])] += cents(*a, 5);
    }
    // Keys must match as well as values, so a C420 situation that sums to zero still needs a C490.
    if (analyticBySituation != bySituation)
        errors.push_back(at(z, "the C490 do not add up to the C420 of their tax situation"));
    if (profile == 'A' && !d.coupons.empty() && items != analytic)
        errors.push_back(at(z, "the C490 are not the sums of the day's C470 by CST, CFOP and rate"));
    // In profile B the day's PIS and COFINS are taken from the C425 fields 6 and 7 instead of from
    // the coupons.
    if (d.c410 && profile == 'B') {
        pis = cofins = 0;
        for (const auto &[t, lines] : d.totalizers)
            for (const auto *i : lines) {
                pis += cents(*i, 6);
                cofins += cents(*i, 7);
            }
    }
    // The C410 must carry those totals in its fields 2 and 3.
    if (d.c410 && (cents(*d.c410, 2) != pis || cents(*d.c410, 3) != cofins))
        errors.push_back(at(*d.c410, "the day's PIS and COFINS are not the sums of its documents'"));
}

} // namespace

void spedRules(const Result &res, std::vector<std::string> &errors) {
    const auto opening = res.of("0000");
    // Without exactly one 0000 of 15 fields, no rule at all is applied.
    if (opening.size() != 1 || opening.front()->fields.size() != 15)
        return;
    identity(*opening.front(), errors);
    references(res, errors);
    // The profile is the first character of field 14, and 'A' when it is empty.
    const char profile = (*opening.front())["14"].empty() ? 'A' : (*opening.front())["14"][0];
    for (const Day &d : days(res))
        day(d, profile, errors);
}

} // namespace checker
