// The day (readings and Z reduction), programming and the document printer.
#include "emulator/ecf/Ecf.h"
#include "emulator/readings/Readings.h"

#include <cctype>

using printout::spread;
using printout::t;

namespace ecf {
namespace {

// Names fit the paper and the query layouts; commas would break the lists.
bool validName(const std::string &name, size_t max) {
    if (name.empty() || name.size() > max || name.find(',') != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 32)
            return false;
    return true;
}

// Payment methods and non-fiscal totalizers are also called by number: a name that reads
// as a number could never be reached by its name.
bool validLookupName(const std::string &name, size_t max) {
    return validName(name, max) && !parseCount(name);
}

} // namespace

Err Ecf::readingX(bool printed, printout::Lines &text) {
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    const ZRecord z = readings::makeZ(s, now, s.movementDate ? s.movementDate : now.date());
    if (!printed) {
        text.push_back({printout::centre("LEITURA X"), true});
        readings::dayPosition(text, s, z);
        return Err::None;
    }
    startDocument(Doc::None);
    printout::header(fx.lines, s, now, "");
    printTitle("LEITURA X");
    readings::dayPosition(fx.lines, s, readings::makeZ(s, now, s.movementDate ? s.movementDate : now.date()));
    endDocument("LX", 0, 0);
    return Err::None;
}

Err Ecf::reductionZ(const std::string &date, const std::string &time) {
    if ((!date.empty() && !parseDate(date)) || (!time.empty() && !parseTime(time)))
        return Err::InvalidParameter;
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    if (s.movementDate == 0 && s.lastZDate >= now.date())
        return Err::ZAlreadyDone;
    // The reduction counter has four digits: the fiscal memory holds 9999 of them.
    if (s.c.crz >= kMaxReductions)
        return Err::FiscalMemoryFull;
    const int32_t movement = s.movementDate ? s.movementDate : now.date();
    const Cents gtStart = s.movementDate ? s.gtDayStart : s.gt;
    // The reduction is a document of the day it closes.
    if (s.movementDate == 0) {
        s.movementDate = movement;
        s.gtDayStart = gtStart;
    }
    const int32_t coo = nextCoo();
    ++s.c.crz;
    ZRecord z = readings::makeZ(s, now, movement);
    fx.tapeCoo = coo;
    printout::header(fx.lines, s, now, "");
    printTitle("REDUÇÃO Z");
    readings::dayPosition(fx.lines, s, z);
    fx.z = z;
    s.hasZ = true;
    s.lastZ = z;
    s.lastZDate = movement;
    s.movementDate = 0;
    s.t = Totals{};
    for (auto &n : s.nonFiscal)
        n.day = 0, n.count = 0;
    for (auto &m : s.methods)
        m.day = 0;
    for (auto &r : s.reports)
        r.count = 0;
    s.gtDayStart = s.gt;
    s.recent.clear();
    s.lastDocIsCoupon = false;
    s.lastLinkedReversible = false;
    s.lastLinkedCoo = 0;
    s.lastLinkedLines.clear();
    s.lastDocTime = now.iso();
    s.lastItem = 0;
    endDocument("RZ", 0, z.grossSale);
    return Err::None;
}

Err Ecf::printReading(const printout::Lines &body) {
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    startDocument(Doc::None);
    printout::header(fx.lines, s, now, "");
    fx.lines.insert(fx.lines.end(), body.begin(), body.end());
    endDocument("MF", 0, 0);
    return Err::None;
}

// ---- Programming: only with the day closed --------------------------------------------------

namespace {
Err dayClosed(const State &s, bool pendingZ) {
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    if (pendingZ)
        return Err::ZPending;
    return s.movementDate ? Err::ProgrammingNeedsDayClosed : Err::None;
}
} // namespace

Err Ecf::programRate(const std::string &rate, int32_t kind) {
    if (kind != 0 && kind != 1)
        return Err::InvalidParameter;
    std::optional<int64_t> pct;
    bool digitsOnly = !rate.empty();
    for (unsigned char c : rate)
        digitsOnly = digitsOnly && std::isdigit(c);
    if (digitsOnly && rate.size() == 4)
        pct = parseDecimal(rate, 0); // "1800": hundredths of a percent
    else
        pct = parseDecimal(rate, 2);
    if (!pct || *pct <= 0 || *pct >= 10000)
        return Err::InvalidParameter;
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    for (auto &r : s.rates)
        if (!r.programmed) {
            r = {true, kind == 1, int32_t(*pct)};
            return Err::None;
        }
    return Err::RatesFull;
}

Err Ecf::programMethod(const std::string &name, const std::string &linked) {
    if (!validLookupName(name, 16) || (linked != "0" && linked != "1"))
        return Err::InvalidParameter;
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    if (methodIndex(name) >= 0)
        return Err::AlreadyProgrammed;
    for (auto &m : s.methods)
        if (m.name.empty()) {
            m = Named{};
            m.name = name;
            m.linked = linked == "1";
            return Err::None;
        }
    return Err::TableFull;
}

Err Ecf::nameNonFiscal(int32_t index, const std::string &name) {
    if (index < 1 || index > kNonFiscal || !validLookupName(name, 19))
        return Err::InvalidParameter;
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    if (!s.nonFiscal[index - 1].name.empty() || nonFiscalIndex(name) >= 0)
        return Err::AlreadyProgrammed;
    s.nonFiscal[index - 1] = Named{};
    s.nonFiscal[index - 1].name = name;
    return Err::None;
}

Err Ecf::nameReport(const std::string &index, const std::string &name) {
    const auto n = parseCount(index);
    if (!n || *n < 1 || *n > kReports || !validName(name, 30))
        return Err::InvalidParameter;
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    if (!s.reports[size_t(*n - 1)].name.empty())
        return Err::AlreadyProgrammed;
    s.reports[size_t(*n - 1)] = Named{};
    s.reports[size_t(*n - 1)].name = name;
    return Err::None;
}

Err Ecf::nameDepartment(int32_t index, const std::string &name) {
    if (index < 1 || index > kDepartments || !validName(name, 10))
        return Err::InvalidParameter;
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    s.departments[index - 1] = name;
    return Err::None;
}

Err Ecf::switchDaylightSaving() {
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    s.dst = !s.dst;
    return Err::None;
}

Err Ecf::setTruncation(bool truncate) {
    if (!intervention)
        return Err::TechnicalInterventionOnly;
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    s.truncation = truncate;
    return Err::None;
}

// ---- Document printer -----------------------------------------------------------------------

Err Ecf::check(const std::string &bank, const std::string &value, const std::string &payee,
               const std::string &city, const std::string &date, const std::string &message) {
    const auto bankNo = parseCount(bank);
    const auto amount = parseDecimal(value, 2);
    if (!bankNo || *bankNo > 999 || !amount || *amount <= 0 || *amount > 99999999999 || payee.size() > 45 ||
        city.size() > 27 || message.size() > 120 || (!date.empty() && !parseDate(date)))
        return Err::InvalidParameter;
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    // The check goes on the document slot; the roll keeps a note of it.
    fx.tapeCoo = s.c.coo;
    print(t("CHEQUE BANCO ") + digits(*bankNo, 3) + " R$ " + money(*amount));
    print(t("PAGUE-SE A ") + payee);
    print(city + " " + (date.empty() ? now.dmy() : dmy(*parseDate(date))));
    if (!message.empty())
        printout::wrap(fx.lines, message);
    return Err::None;
}

Err Ecf::authenticate(const std::string &lines, const std::string &text) {
    const auto n = parseCount(lines.empty() ? "0" : lines);
    // The text shares 50 lines' worth of room with the feed; a feed of 50 lifts the limit.
    if (!n || *n > 50 || (*n < 50 && text.size() > size_t(50 - *n)) || text.size() > 618)
        return Err::InvalidParameter;
    fx.tapeCoo = s.c.coo;
    print(t("AUTENTICAÇÃO ") + now.dmy() + " " + now.hms() + " COO:" + digits(s.c.coo, 6));
    if (!text.empty())
        print(text);
    return Err::None;
}

} // namespace ecf
