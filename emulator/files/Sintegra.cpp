/*
 * Writes a month's Sintegra file: registers 10 and 11 from the owner's identity and the informant,
 * then for each Z of the month a 60M line and its 60A lines. Depending on the mask it also writes
 * 60D item sums and 60I item lines, then 60R sums for the whole month and a closing register 90
 * with counts. Lines are built from Record's fixed-width fields and go through an unsigned Output.
 * The flag read records whether every store query succeeded and is passed to finish, so a failed
 * read drops the file. count60 counts every line of type 60 for register 90.
 */
#include "emulator/files/Sintegra.h"

#include "emulator/files/Fields.h"
#include "emulator/files/Output.h"
#include "emulator/files/Totalizers.h"

#include <map>

using ecf::Err;

namespace files {
namespace {

// "01T1800" -> "1800", "F1" -> "F", ...; ISSQN items have no place in the ICMS records.
std::string situation(const std::string &totalizer) {
    // Seven characters with 'T' at index 2 and four digits give the rate digits; F1, I1 and N1
    // give their letter; any other code, ISSQN included, gives empty, and callers skip it.
    if (totalizer.size() == 7 && totalizer[2] == 'T' && digitsOf(totalizer.substr(3)).size() == 4)
        return totalizer.substr(3);
    if (totalizer == "F1" || totalizer == "I1" || totalizer == "N1")
        return totalizer.substr(0, 1);
    return "";
}

// ICMS of a value taxed at the situation's rate (nothing for F, I, N).
ecf::Cents icms(const std::string &sit, ecf::Cents base) {
    if (sit.size() != 4)
        return 0;
    // Rounds half up. Example: base 1003 at "1800" gives (1805400 + 5000) / 10000 = 181.
    return (base * std::stoll(sit) + 5000) / 10000;
}

int lastDay(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not. month must be 1 to 12, since it
    // indexes the table directly.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

// The analytic records of a Z: one per ICMS rate and F/I/N, cancellations, discounts, ISSQN.
void analytic(Output &out, const ecf::ZRecord &z, const ecf::Identity &id, int64_t &count) {
    std::map<std::string, ecf::Cents> sums;
    ecf::Cents iss = 0;
    // Totalizers with a negative slot are skipped. ISS ones add into a single ISS line. ICMS rate
    // slots are keyed by their rate digits and the others by their first letter, so two slots with
    // one rate share one line.
    for (const auto &t : zTotalizers(z)) {
        if (t.slot >= 0 && t.iss)
            iss += t.value;
        else if (t.slot >= 0)
            sums[t.slot < ecf::kRates ? t.code.substr(3) : t.code.substr(0, 1)] += t.value;
    }
    // CANC and DESC are always written, even when zero, and each adds the ICMS and ISS parts.
    sums["CANC"] = z.totals.canc[ecf::kIcms] + z.totals.canc[ecf::kIss];
    sums["DESC"] = z.totals.disc[ecf::kIcms] + z.totals.disc[ecf::kIss];
    if (iss)
        sums["ISS"] = iss;
    // The map writes lines in key order: rate digits first, then CANC, DESC, F, I, ISS and N.
    for (const auto &[code, value] : sums) {
        out.line(Record()
                     .n(60, 2)
                     .x("A", 1)
                     .n(z.movementDate, 8)
                     .x(id.serial, 20)
                     .x(code, 4)
                     .n(value, 12)
                     .x("", 79)
                     .str());
        ++count;
    }
}

// What was sold of each item at each ICMS situation over a range: one rate programmed in two
// slots is one situation, and 60D and 60R hold one record per item and situation.
struct Sold {
    int64_t qty = 0;
    ecf::Cents net = 0;
};
using SoldBySituation = std::map<std::pair<std::string, std::string>, Sold>; // (situation, code)

bool soldBySituation(memory::Store &store, const memory::DocRange &range, SoldBySituation &sold) {
    // The callback always returns true. Items with no ICMS situation are dropped, and sums with
    // the same situation and code are added together.
    return store.itemSums(range, false, "", [&](const memory::ItemSum &m) {
        const std::string sit = situation(m.totalizer);
        if (!sit.empty()) {
            Sold &x = sold[{sit, m.code}];
            x.qty += m.qty;
            x.net += m.net;
        }
        return true;
    });
}

} // namespace

// Fields are checked in table order, and the message of the first field that is too long, or has a
// non-digit in a digit field, is returned. An empty field always passes; null means all fields
// fit.
const char *informantBeyond(const Informant &who) {
    const struct {
        const std::string &text;
        size_t max;
        bool digits;
        const char *what;
    } fields[] = {
        {who.company, 35, false, "Razão social: até 35 caracteres"},
        {who.street, 34, false, "Logradouro: até 34 caracteres"},
        {who.number, 5, true, "Número: até 5 dígitos, nada mais"},
        {who.complement, 22, false, "Complemento: até 22 caracteres"},
        {who.district, 15, false, "Bairro: até 15 caracteres"},
        {who.city, 30, false, "Município: até 30 caracteres"},
        {who.postalCode, 8, true, "CEP: até 8 dígitos, nada mais"},
        {who.phone, 12, true, "Telefone: até 12 dígitos, nada mais"},
        {who.fax, 10, true, "Fax: até 10 dígitos, nada mais"},
        {who.contact, 28, false, "Contato: até 28 caracteres"},
    };
    // A hyphen or a letter among digits would be dropped by the numeric field: refused instead.
    for (const auto &f : fields)
        if (f.text.size() > f.max || (f.digits && digitsOf(f.text).size() != f.text.size()))
            return f.what;
    return nullptr;
}

Err writeSintegra(memory::Store &store, const ecf::State &s, int mask, int month, int year,
                  const Informant &who, const std::string &path) {
    // Example: month 3, year 2024 gives first 20240301 and last 20240301 - 1 + 31 = 20240331.
    const int32_t first = year * 10000 + month * 100 + 1, last = first - 1 + lastDay(month, year);
    std::vector<ecf::ZRecord> zs;
    // A failed Z query returns before any file is started.
    if (!store.zByDate(first, last, zs))
        return Err::MemoryFault;
    Output out(path);
    if (Err e = out.opened(); e != Err::None)
        return e;
    const ecf::Identity &id = s.id;
    // The IE is written as its digits, or as ISENTO when it has none.
    const std::string ie = digitsOf(id.ie).empty() ? "ISENTO" : digitsOf(id.ie);
    // The establishment is the printer's owner: its CNPJ, IE, municipality and state agree with
    // one another whatever city the caller names.
    out.line(Record()
                 .n(10, 2)
                 .n(numberOf(id.cnpj, 14), 14)
                 .x(ie, 14)
                 .x(who.company, 35)
                 .x(cityOf(id.city), 30)
                 .x(stateOf(id.city), 2)
                 .n(numberOf(who.fax, 10), 10)
                 .n(first, 8)
                 .n(last, 8)
                 .x("3", 1)
                 .x("3", 1)
                 .x("1", 1)
                 .str());
    out.line(Record()
                 .n(11, 2)
                 .x(who.street, 34)
                 .n(numberOf(who.number, 5), 5)
                 .x(who.complement, 22)
                 .x(who.district, 15)
                 .n(numberOf(who.postalCode, 8), 8)
                 .x(who.contact, 28)
                 .n(numberOf(who.phone, 12), 12)
                 .str());
    int64_t count60 = 0;
    bool read = true;
    for (const auto &z : zs) {
        const auto day = memory::DocRange::day(z.crz);
        int32_t dayFirst = 0;
        // Returning here leaves the unfinished file to SafeFile's destructor, which removes the
        // temporary file and keeps the target as it was.
        if (!store.firstCoo(day, dayFirst))
            return Err::MemoryFault;
        out.line(Record()
                     .n(60, 2)
                     .x("M", 1)
                     .n(z.movementDate, 8)
                     .x(id.serial, 20)
                     .n(id.ecf, 3)
                     .x("2D", 2)
                     .n(dayFirst ? dayFirst : z.coo, 6)
                     .n(z.coo, 6)
                     .n(z.crz, 6)
                     .n(z.cro, 3)
                     .n(z.grossSale, 16)
                     .n(z.gt, 16)
                     .x("", 37)
                     .str());
        ++count60;
        analytic(out, z, id, count60);
        SoldBySituation daySold;
        if (mask & k60D) {
            read = read && soldBySituation(store, day, daySold);
            for (const auto &[key, x] : daySold) {
                const auto &[sit, code] = key;
                const ecf::Cents base = sit.size() == 4 ? x.net : 0;
                out.line(Record()
                             .n(60, 2)
                             .x("D", 1)
                             .n(z.movementDate, 8)
                             .x(id.serial, 20)
                             .x(itemCode(code), 14)
                             .n(x.qty, 13)
                             .n(x.net, 16)
                             .n(base, 16)
                             .x(sit, 4)
                             .n(icms(sit, base), 13)
                             .x("", 19)
                             .str());
                ++count60;
            }
        }
        if (mask & k60I)
            read = read && store.items(day, "CF", [&](const memory::ItemRecord &r) {
                const std::string sit = situation(r.totalizer);
                if (r.docCancelled || r.item.cancelled || sit.empty())
                    return true;
                const ecf::Cents net = r.sold(), base = sit.size() == 4 ? net : 0;
                out.line(Record()
                             .n(60, 2)
                             .x("I", 1)
                             .n(z.movementDate, 8)
                             .x(id.serial, 20)
                             .x("2D", 2)
                             .n(r.coo, 6)
                             .n(r.item.n, 3)
                             .x(itemCode(r.item.code), 14)
                             .n(r.item.qty, 13)
                             .n(net, 13)
                             .n(base, 12)
                             .x(sit, 4)
                             .n(icms(sit, base), 12)
                             .x("", 16)
                             .str());
                ++count60;
                return out.good();
            });
        // After a failed read no later day is written, and finish then drops the file.
        if (!read)
            break;
    }
    // The month's range runs from the first Z's CRZ to the last one's; the 0, 0 case is never
    // queried because 60R needs at least one Z.
    const auto monthDays =
        memory::DocRange::days(zs.empty() ? 0 : zs.front().crz, zs.empty() ? 0 : zs.back().crz);
    SoldBySituation monthSold;
    if (read && (mask & k60R) && !zs.empty())
        read = soldBySituation(store, monthDays, monthSold);
    for (const auto &[key, x] : monthSold) {
        const auto &[sit, code] = key;
        // The period is month times 10000 plus year, so March 2024 gives 32024.
        out.line(Record()
                     .n(60, 2)
                     .x("R", 1)
                     .n(month * 10000 + year, 6)
                     .x(itemCode(code), 14)
                     .n(x.qty, 13)
                     .n(x.net, 16)
                     .n(sit.size() == 4 ? x.net : 0, 16)
                     .x(sit, 4)
                     .x("", 54)
                     .str());
        ++count60;
    }
    Record r90;
    r90.n(90, 2).n(numberOf(id.cnpj, 14), 14).x(ie, 14);
    if (count60)
        r90.n(60, 2).n(count60, 8);
    // The 60 count is included only when some type-60 line was written. The total line count adds
    // one for this register 90 itself.
    r90.n(99, 2).n(out.lines() + 1, 8);
    // Blanks pad the record to 125 characters before the final 1.
    out.line(r90.x("", 125 - int(r90.str().size())).n(1, 1).str());
    return out.finish(read);
}

} // namespace files
