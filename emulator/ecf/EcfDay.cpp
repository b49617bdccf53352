// The day (readings and Z reduction), programming and the document printer.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Printable.h"
#include "emulator/readings/Readings.h"

#include <cctype>

using printout::spread;
using printout::t;

namespace ecf {
namespace {

// Names fit the paper and the query layouts; commas would break the lists.
bool validName(const std::string &name, size_t max) {
    return !name.empty() && name.size() <= max && name.find(',') == std::string::npos && printable(name);
}

// Payment methods and non-fiscal totalizers are also called by number: a name that reads
// as a number could never be reached by its name.
bool validLookupName(const std::string &name, size_t max) {
    return validName(name, max) && !parseCount(name);
}

// The slot of a table that already holds a name (sameName), or -1.
template <size_t N> int holding(const std::array<Named, N> &table, const std::string &name) {
    for (size_t i = 0; i < N; ++i)
        if (!table[i].name.empty() && sameName(table[i].name, name))
            return int(i);
    return -1;
}
template <size_t N> int holding(const std::array<std::string, N> &table, const std::string &name) {
    for (size_t i = 0; i < N; ++i)
        if (!table[i].empty() && sameName(table[i], name))
            return int(i);
    return -1;
}

// A slot named before under another name: the refusal says the slot has its name (names are
// programmed once), not that the new name is taken.
std::string slotNamed(const std::string &own, const std::string &name) {
    return !own.empty() && !sameName(own, name) ? " já tem nome" : "";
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
    if (!date.empty() && !parseDate(date))
        return badParameter("Data: ddmmaa, dd/mm/aa ou dd/mm/aaaa, ou vazia");
    if (!time.empty() && !parseTime(time))
        return badParameter("Hora: hhmmss ou hh:mm:ss (00:00:00 a 23:59:59), ou vazia");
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
        return badParameter("Tipo: 0 (ICMS) ou 1 (ISSQN)");
    std::optional<int64_t> pct;
    bool digitsOnly = !rate.empty();
    for (unsigned char c : rate)
        digitsOnly = digitsOnly && std::isdigit(c);
    if (digitsOnly && rate.size() == 4)
        pct = parseDecimal(rate, 0); // "1800": hundredths of a percent
    else
        pct = parseDecimal(rate, 2);
    if (!pct || *pct <= 0)
        return badParameter("Alíquota: de 0,01 a 99,99 (ou 4 dígitos: 1800)");
    // A rate has 4 digits in the files, as every percentage the printer takes.
    if (*pct >= 10000)
        return refuse(Err::AmountTooLarge, "Alíquota: até 99,99");
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    for (auto &r : s.rates)
        if (!r.programmed) {
            r = {true, kind == 1, int32_t(*pct)};
            return Err::None;
        }
    return Err::RatesFull;
}

// Names are programmed once, and each once in its table: one that differs from another only
// in case or in blanks at its ends is that one. The refusal names the slot that holds it.
Err Ecf::programMethod(const std::string &given, const std::string &linked) {
    const std::string name = trimmed(given);
    if (!validLookupName(name, 16))
        return badParameter("Forma de pagamento: 1 a 16 caracteres, sem vírgula, não só dígitos");
    if (linked != "0" && linked != "1")
        return badParameter("Vinculado: 1 (permite) ou 0");
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    if (const int held = holding(s.methods, name); held >= 0)
        return refuse(Err::AlreadyProgrammed, "Forma de pagamento " + digits(held + 1, 2));
    for (auto &m : s.methods)
        if (m.name.empty()) {
            m = Named{};
            m.name = name;
            m.linked = linked == "1";
            return Err::None;
        }
    return Err::TableFull;
}

Err Ecf::nameNonFiscal(int32_t index, const std::string &given) {
    const std::string name = trimmed(given);
    if (index < 1 || index > kNonFiscal)
        return badParameter("Totalizador: índice de 1 a 30");
    if (!validLookupName(name, 19))
        return badParameter("Nome: 1 a 19 caracteres, sem vírgula, não só dígitos");
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    const std::string &own = s.nonFiscal[size_t(index - 1)].name;
    const int held = own.empty() ? holding(s.nonFiscal, name) : index - 1;
    if (held >= 0)
        return refuse(Err::AlreadyProgrammed, "Totalizador " + digits(held + 1, 2) + slotNamed(own, name));
    s.nonFiscal[size_t(index - 1)] = Named{};
    s.nonFiscal[size_t(index - 1)].name = name;
    return Err::None;
}

Err Ecf::nameReport(const std::string &index, const std::string &given) {
    const std::string name = trimmed(given);
    const auto n = parseCount(index);
    if (!n || *n < 1 || *n > kReports)
        return badParameter("Relatório: índice de 01 a 20");
    if (!validName(name, 30))
        return badParameter("Nome: 1 a 30 caracteres imprimíveis, sem vírgula");
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    const std::string &own = s.reports[size_t(*n - 1)].name;
    const int held = own.empty() ? holding(s.reports, name) : int(*n - 1);
    if (held >= 0)
        return refuse(Err::AlreadyProgrammed, "Relatório " + digits(held + 1, 2) + slotNamed(own, name));
    s.reports[size_t(*n - 1)] = Named{};
    s.reports[size_t(*n - 1)].name = name;
    return Err::None;
}

Err Ecf::nameDepartment(int32_t index, const std::string &given) {
    const std::string name = trimmed(given);
    if (index < 1 || index > kDepartments)
        return badParameter("Departamento: índice de 1 a 20");
    if (!validName(name, 10))
        return badParameter("Nome: 1 a 10 caracteres imprimíveis, sem vírgula");
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    const std::string &own = s.departments[size_t(index - 1)];
    const int held = own.empty() ? holding(s.departments, name) : index - 1;
    if (held >= 0)
        return refuse(Err::AlreadyProgrammed, "Departamento " + digits(held + 1, 2) + slotNamed(own, name));
    s.departments[size_t(index - 1)] = name;
    return Err::None;
}

Err Ecf::switchDaylightSaving(const std::string &lastLine) {
    if (Err e = dayClosed(s, zPending()); e != Err::None)
        return e;
    // Leaving daylight saving time turns the clock back an hour: not before what was printed,
    // a document or any other line (a cut, an authentication).
    const std::string back = addSeconds(now, -3600).iso();
    if (s.dst && (back < s.lastDocTime || back < lastLine))
        return refuse(Err::ClockBehind, "Horário de verão: só 1 h após o último documento");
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

} // namespace ecf
