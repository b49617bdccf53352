// Sintegra files: 126-character records in their layout and order, the 90's counts, then
// what an auditor adds up between them: each day's analytic records against its master, the
// item records against the analytic ones, and one day after another.
#include "tests/emulator/checker/Parse.h"
#include "tests/emulator/checker/TaxIds.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace checker {
namespace {

// Each key is a record type, with the 60 records keyed by their three-character subtype; each
// layout lists a field's name, width and kind ('N', 'X' or 'D'), and the widths of every layout
// add up to 126, the length checkSintegra demands of every line.
const std::map<std::string, Layout> &sintegraLayouts() {
    static const std::map<std::string, Layout> m = {
        {"10",
         {{"tipo", 2, 'N'},
          {"cnpj", 14, 'N'},
          {"ie", 14, 'X'},
          {"nome", 35, 'X'},
          {"municipio", 30, 'X'},
          {"uf", 2, 'X'},
          {"fax", 10, 'N'},
          {"dataInicial", 8, 'D'},
          {"dataFinal", 8, 'D'},
          {"estrutura", 1, 'X'},
          {"natureza", 1, 'X'},
          {"finalidade", 1, 'X'}}},
        {"11",
         {{"tipo", 2, 'N'},
          {"logradouro", 34, 'X'},
          {"numero", 5, 'N'},
          {"complemento", 22, 'X'},
          {"bairro", 15, 'X'},
          {"cep", 8, 'N'},
          {"contato", 28, 'X'},
          {"telefone", 12, 'N'}}},
        {"60M",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"ordem", 3, 'N'},
          {"modelo", 2, 'X'},
          {"cooInicial", 6, 'N'},
          {"cooFinal", 6, 'N'},
          {"crz", 6, 'N'},
          {"cro", 3, 'N'},
          {"vendaBruta", 16, 'N'},
          {"gt", 16, 'N'},
          {"brancos", 37, 'X'}}},
        {"60A",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"aliquota", 4, 'X'},
          {"valor", 12, 'N'},
          {"brancos", 79, 'X'}}},
        {"60D",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"codigo", 14, 'X'},
          {"quantidade", 13, 'N'},
          {"valor", 16, 'N'},
          {"base", 16, 'N'},
          {"aliquota", 4, 'X'},
          {"icms", 13, 'N'},
          {"brancos", 19, 'X'}}},
        {"60I",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"data", 8, 'D'},
          {"serie", 20, 'X'},
          {"modelo", 2, 'X'},
          {"coo", 6, 'N'},
          {"item", 3, 'N'},
          {"codigo", 14, 'X'},
          {"quantidade", 13, 'N'},
          {"valor", 13, 'N'},
          {"base", 12, 'N'},
          {"aliquota", 4, 'X'},
          {"icms", 12, 'N'},
          {"brancos", 16, 'X'}}},
        {"60R",
         {{"tipo", 2, 'N'},
          {"subtipo", 1, 'X'},
          {"mesAno", 6, 'N'},
          {"codigo", 14, 'X'},
          {"quantidade", 13, 'N'},
          {"valor", 16, 'N'},
          {"base", 16, 'N'},
          {"aliquota", 4, 'X'},
          {"brancos", 54, 'X'}}},
    };
    return m;
}

bool situation(const std::string &v, bool analytic) {
    static const std::regex rate("^[0-9]{4}$");
    std::string t = v;
    // Trailing spaces go first, so "F   " matches "F"; an all-blank value leaves find_last_not_of
    // at npos, npos + 1 wraps to 0 and the whole string is erased, which then matches nothing.
    t.erase(t.find_last_not_of(' ') + 1);
    if (std::regex_match(t, rate) || t == "F" || t == "I" || t == "N")
        return true;
    return analytic && (t == "CANC" || t == "DESC" || t == "ISS");
}

// ICMS of a base at a rate of four digits ("1800"), within the cent either way of rounding.
bool icmsOf(int64_t base, const std::string &rate, int64_t icms) {
    // The product is in ten-thousandths of the ICMS unit: base 1000 at "1800" gives 1800000, so an
    // icms of 179, 180 or 181 passes (times 10000 within 10000 of it) and 178 fails.
    const int64_t exact = base * std::stoll(rate);
    return icms * 10000 >= exact - 10000 && icms * 10000 <= exact + 10000;
}

// The sums between the 60 records and the identity of the informant.
void sums(const Result &res, std::vector<std::string> &errors) {
    // Only the first 10 record is checked for the CNPJ and IE.
    if (const auto r10 = res.of("10"); !r10.empty()) {
        const Record &r = *r10.front();
        if (!validCpfCnpj(r["cnpj"]))
            errors.push_back(at(r, "CNPJ " + r["cnpj"] + " has wrong check digits"));
        // An IE of ISENTO skips the registration check against the UF.
        if (r.text("ie") != "ISENTO" && !validIe(r.text("ie"), r.text("uf")))
            errors.push_back(at(r, "IE '" + r.text("ie") + "' is not a registration of " + r.text("uf")));
    }
    // By date, then by tax situation: what the analytic, daily and item records hold.
    std::map<std::string, std::map<std::string, int64_t>> a, d, i;
    // month holds the month's 60A totals by situation and monthly the 60R totals, compared at the
    // end when any 60R exists.
    std::map<std::string, int64_t> month, monthly;
    for (const auto *x : res.of("60A")) {
        // The date is the raw field and the situation goes through text(), so a[date][situation]
        // keys match the 60M's raw date in the loop below.
        a[x->fields.at("data")][x->text("aliquota")] += x->num("valor");
        month[x->text("aliquota")] += x->num("valor");
    }
    auto item = [&](const Record &x, int64_t base, int64_t icms) {
        const std::string sit = x.text("aliquota");
        if (x.text("codigo").empty())
            errors.push_back(at(x, "item without a code"));
        if (sit.size() == 4 ? icms >= 0 && !icmsOf(base, sit, icms) : base != 0 || icms > 0)
            errors.push_back(at(x, "ICMS is not the base at the rate"));
    };
    // A summary has one record per key: the item and its situation, on a day or in the month.
    std::set<std::string> keys;
    // The key joins type, day or month, code and situation, so a 60D and a 60R of the same item
    // never collide; 60I records go through item but not once, so their repeats are not reported.
    auto once = [&](const Record &x, const std::string &key) {
        if (!keys.insert(x.type + "|" + key + "|" + x.text("codigo") + "|" + x.text("aliquota")).second)
            errors.push_back(
                at(x, "a second record of item " + x.text("codigo") + " at " + x.text("aliquota")));
    };
    // Each 60D adds its value to d under its day and situation, is checked as an item and must be
    // the only one of its code and situation that day.
    for (const auto *x : res.of("60D")) {
        d[x->fields.at("data")][x->text("aliquota")] += x->num("valor");
        item(*x, x->num("base"), x->num("icms"));
        once(*x, x->fields.at("data"));
    }
    for (const auto *x : res.of("60I")) {
        i[x->fields.at("data")][x->text("aliquota")] += x->num("valor");
        item(*x, x->num("base"), x->num("icms"));
    }
    // The 60R have no ICMS field, hence the -1 passed to item.
    for (const auto *x : res.of("60R")) {
        monthly[x->text("aliquota")] += x->num("valor");
        item(*x, x->num("base"), -1);
        once(*x, x->fields.at("mesAno"));
    }
    // The goods' situations of an analytic group: rates, F, I, N (not CANC, DESC, ISS).
    auto goods = [](std::map<std::string, int64_t> m) {
        for (auto it = m.begin(); it != m.end();)
            it = it->first == "CANC" || it->first == "DESC" || it->first == "ISS" || !it->second
                     ? m.erase(it)
                     : std::next(it);
        return m;
    };
    // The 60M read just before this one, used to chain COO and GT from day to day.
    const Record *previous = nullptr;
    for (const auto *m : res.of("60M")) {
        const std::string day = m->fields.at("data");
        int64_t total = 0;
        // The venda bruta is every 60A of the day, CANC, DESC and ISS included: 1800 at 500 plus
        // CANC at 100 must give 600.
        for (const auto &[sit, v] : a[day])
            total += v;
        if (total != m->num("vendaBruta"))
            errors.push_back(at(*m, "venda bruta " + std::to_string(m->num("vendaBruta")) +
                                        " is not the sum of the day's 60A, " + std::to_string(total)));
        // The COO wraps to 1 after 999999: a day's range may pass its end.
        const auto next = [](int64_t coo) { return coo >= 999999 ? 1 : coo + 1; };
        // A day's COO range may wrap: from 999990 to 5, both 999995 and 3 belong to it and 10 does
        // not.
        const auto ofDay = [&](int64_t coo) {
            const int64_t first = m->num("cooInicial"), last = m->num("cooFinal");
            return first <= last ? coo >= first && coo <= last : coo >= first || coo <= last;
        };
        if (m->num("gt") < m->num("vendaBruta"))
            errors.push_back(at(*m, "GT below the venda bruta"));
        // The chain is checked only when the CRZ is exactly one above the last 60M's; there the
        // first COO must follow the last day's final one and the GT must grow by exactly the venda
        // bruta, e.g. a GT of 1000 then a venda bruta of 200 requires 1200.
        if (previous && m->num("crz") == previous->num("crz") + 1 &&
            (m->num("cooInicial") != next(previous->num("cooFinal")) ||
             m->num("gt") != previous->num("gt") + m->num("vendaBruta")))
            errors.push_back(at(*m, "does not follow the day before (COO or GT)"));
        previous = m;
        // a[day] creates an empty group for a day with no 60A, so its 60D or 60I must then sum to
        // nothing once zeros are dropped.
        const auto sold = goods(a[day]);
        // A day without any 60D, or without any 60I below, is not compared at all.
        if (d.count(day) && goods(d[day]) != sold)
            errors.push_back(at(*m, "the day's 60D do not add up to its 60A"));
        if (i.count(day) && goods(i[day]) != sold)
            errors.push_back(at(*m, "the day's 60I do not add up to its 60A"));
        // Every 60I is scanned again for each 60M, picking those of this day.
        for (const auto *x : res.of("60I"))
            if (x->fields.at("data") == day && !ofDay(x->num("coo")))
                errors.push_back(at(*x, "COO outside its day's range"));
    }
    // Checked only when the file has 60R records; both sides are reduced by goods, so CANC, DESC
    // and ISS in the 60A do not count.
    if (!res.of("60R").empty() && goods(monthly) != goods(month))
        errors.push_back("the 60R do not add up to the month's 60A");
}

} // namespace

// Reads the file line by line, checks each record's length, layout, place and date against month
// and year, then the 90 counts, and last the sums; every fault is added to res.errors and checking
// goes on.
Result checkSintegra(const std::string &path, int month, int year) {
    Result res;
    auto &errors = res.errors;
    std::string bytes;
    std::vector<std::string> lines;
    // When the lines cannot be read, res goes back with only what fileLines put in it.
    if (!fileLines(path, res, bytes, lines))
        return res;
    std::map<std::string, int64_t> counted; // by two-digit type
    std::vector<std::string> nineties;
    std::string lastDate;
    bool monthly = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        const int n = int(i + 1);
        // A line of the wrong length is neither parsed nor counted by type, but it still counts in
        // the 99 total, which compares against lines.size().
        if (l.size() != 126) {
            errors.push_back("line " + std::to_string(n) + ": length " + std::to_string(l.size()));
            continue;
        }
        const std::string t2 = l.substr(0, 2);
        // The 90 records are kept aside for the count checks after the loop and are not counted by
        // type.
        if (t2 == "90") {
            nineties.push_back(l);
            continue;
        }
        // Any record after the first 90 is reported but still read, counted and kept.
        if (!nineties.empty())
            errors.push_back("line " + std::to_string(n) + ": record after the 90");
        // Counted before the layout lookup by its first two characters, so every 60 subtype adds
        // to "60" and an unknown type still counts.
        counted[t2]++;
        const std::string type = t2 == "60" ? l.substr(0, 3) : t2;
        const auto layout = sintegraLayouts().find(type);
        if (layout == sintegraLayouts().end()) {
            errors.push_back("line " + std::to_string(n) + ": unknown record " + type);
            continue;
        }
        if ((n == 1) != (type == "10") || (n == 2) != (type == "11"))
            errors.push_back("line " + std::to_string(n) + ": 10 and 11 must open the file");
        Record r = parse(l, n, type, layout->second, errors);
        // A record that comes back without fields is left out of res.records and of every later
        // check.
        if (r.fields.empty())
            continue;
        if (type == "10") {
            // The first day of the month as YYYYMM01; dataInicial must equal it and dataFinal only
            // has to fall in the same year and month.
            const std::string first = std::to_string(year * 10000 + month * 100 + 1);
            if (r["dataInicial"] != first || r["dataFinal"].substr(0, 6) != first.substr(0, 6))
                errors.push_back("register 10 does not cover the month");
            oneOf(r, "estrutura", {"1", "2", "3"}, errors);
            oneOf(r, "natureza", {"1", "2", "3"}, errors);
            oneOf(r, "finalidade", {"1", "2", "3", "5"}, errors);
        }
        // Three-character types are the 60 subtypes.
        if (type.size() == 3) {
            if (type == "60R") {
                monthly = true;
                // mesAno is MMYYYY, hence month * 10000 + year.
                if (r.num("mesAno") != month * 10000 + year)
                    errors.push_back("line " + std::to_string(n) + ": 60R of another month");
            } else {
                // Once a 60R has appeared, every daily 60 record after it is out of place.
                if (monthly)
                    errors.push_back("line " + std::to_string(n) + ": daily 60 after the 60R");
                const std::string d = r["data"];
                // YYYYMMDD strings order like dates; lastDate starts empty, so the first daily 60
                // always passes.
                if (d < lastDate)
                    errors.push_back("line " + std::to_string(n) + ": 60 records not in date order");
                // Each day opens with its single 60M, so another 60M on the same date is a second
                // one and a 60A, 60D or 60I on a new date has none before it.
                if (type == "60M" && d == lastDate)
                    errors.push_back("line " + std::to_string(n) + ": two 60M on one day");
                if (type != "60M" && d != lastDate)
                    errors.push_back("line " + std::to_string(n) + ": " + type + " without its 60M");
                lastDate = d;
                // The first six characters of the date must be the checked YYYYMM.
                if (d.substr(0, 6) != std::to_string(year * 100 + month))
                    errors.push_back("line " + std::to_string(n) + ": date outside the month");
            }
            // Only 60A, 60D, 60I and 60R have aliquota, and only 60A may use CANC, DESC or ISS.
            if (r.fields.count("aliquota") && !situation(r["aliquota"], type == "60A"))
                errors.push_back("line " + std::to_string(n) + ": tax situation '" + r["aliquota"] + "'");
            if (r.fields.count("modelo"))
                oneOf(r, "modelo", {"2D", "2C", "2B"}, errors);
            // Any non-space in the filler is reported.
            if (r.fields.count("brancos") && r["brancos"].find_first_not_of(' ') != std::string::npos)
                errors.push_back("line " + std::to_string(n) + ": blanks field not blank");
        }
        res.records.push_back(std::move(r));
    }
    // 90: the counts of each type present (not 10, 11, 90), 99 with every line, in the last 90.
    if (nineties.empty())
        return errors.push_back("no register 90"), res;
    std::map<std::string, int64_t> declared;
    std::vector<std::string> pairs; // types in the order written, over every 90
    for (const auto &l : nineties) {
        // Characters 3 to 30 (CNPJ and IE, 14 each) must match those of the first line.
        if (l.substr(2, 28) != lines.front().substr(2, 28))
            errors.push_back("90: CNPJ and IE differ from the 10");
        // The last character, read as one digit, must equal how many 90 records the file has.
        if (l[125] - '0' != int(nineties.size()))
            errors.push_back("90: position 126 is not the number of 90 records");
        size_t at = 30;
        // Pairs of ten characters (type, then an eight-digit count) start at offset 30 and must
        // end by 125, allowing at most 9 per line; two spaces where a type should be end the list.
        for (; at + 10 <= 125 && l.substr(at, 2) != "  "; at += 10) {
            const std::string type = l.substr(at, 2), count = l.substr(at + 2, 8);
            // A non-numeric pair is reported and skipped, and the loop still moves on to the next
            // ten characters.
            if (!allDigits(type) || !allDigits(count)) {
                errors.push_back("90: pair '" + l.substr(at, 10) + "' not numeric");
                continue;
            }
            pairs.push_back(type);
            declared[type] += std::stoll(count);
        }
        // Whatever lies between the last pair and the final digit must be blank.
        if (l.substr(at, 125 - at).find_first_not_of(' ') != std::string::npos)
            errors.push_back("90: not blank after its pairs");
    }
    // The 99 total must be the last pair written across all the 90 records and must appear only
    // once.
    if (pairs.empty() || std::count(pairs.begin(), pairs.end(), "99") != 1 || pairs.back() != "99")
        errors.push_back("90: the 99 total must be the last pair of the last 90, once");
    // Each type in the file other than 10 and 11 must be declared with its exact count, summed
    // over all the 90 records.
    for (const auto &[type, count] : counted)
        if (type != "10" && type != "11" && declared[type] != count)
            errors.push_back("90: type " + type + " declares " + std::to_string(declared[type]) +
                             ", file has " + std::to_string(count));
    // A declared count for 10, 11, 90, or a type absent from the file, is reported; the lookups
    // above add only types the file has.
    for (const auto &[type, count] : declared)
        if (type != "99" && (type == "10" || type == "11" || type == "90" || !counted.count(type)))
            errors.push_back("90: counts type " + type + " that it must not");
    // The 99 must count every line of the file: 10, 11, every 90 and lines of the wrong length
    // included.
    if (declared["99"] != int64_t(lines.size()))
        errors.push_back("90: total 99 is " + std::to_string(declared["99"]) + ", file has " +
                         std::to_string(lines.size()));
    // The sums run on the records that were parsed, even when earlier lines had errors.
    sums(res, errors);
    return res;
}

} // namespace checker
