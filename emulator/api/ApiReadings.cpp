// X reading, Z reduction and fiscal memory readings, printed or sent to the serial capture.
#include "base/ExeDir.h"
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/files/SafeFile.h"
#include "emulator/include/tolvo.h"
#include "emulator/readings/Readings.h"

#include <algorithm>
#include <cctype>

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

namespace {

// The serial port's output lands in "impr.txt" beside the executable, replacing the last;
// it carries the same header and footer as paper, without using a COO.
Err capture(const Session &s, const printout::Lines &body) {
    // Header, body and footer are joined here in the same order as on paper, before the text is
    // converted for the serial form.
    printout::Lines lines;
    printout::header(lines, s.ecf.s, s.ecf.now, "");
    lines.insert(lines.end(), body.begin(), body.end());
    printout::footer(lines, s.ecf.s, s.ecf.now);
    files::SafeFile f;
    // If the file cannot be opened, its error is returned and no text is written.
    if (Err e = f.open(base::exeDir() + "/impr.txt"); e != Err::None)
        return e;
    f.out() << readings::serialText(lines);
    // A failed commit becomes FileError.
    return f.commit() ? Err::None : Err::FileError;
}

// Comparison ignores case: "C" and "TRUE" mean complete, "S" and "False" mean simplified, and
// anything else, the empty text included, gives no value.
std::optional<bool> detailFlag(std::string v) {
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "c" || v == "true")
        return true;
    if (v == "s" || v == "false")
        return false;
    return std::nullopt;
}

// Builds the reading of a range of Z records: byDate, or by Z numbers.
Err fiscalMemory(Session &s, bool byDate, const std::string &first, const std::string &last,
                 const std::string &detail, printout::Lines &out) {
    // The detail flag is checked before the range, so a bad flag is reported even when the dates
    // or numbers are also wrong.
    const auto complete = detailFlag(detail);
    std::optional<int64_t> a, b;
    // A date that fails to parse leaves its bound empty, and the check below then rejects it.
    if (byDate) {
        if (auto d = ecf::parseDate(first))
            a = *d;
        if (auto d = ecf::parseDate(last))
            b = *d;
    } else {
        a = ecf::parseCount(first);
        b = ecf::parseCount(last);
    }
    if (!complete)
        return s.ecf.badParameter("Tipo da leitura: c ou True (completa), s ou False (simplificada)");
    // Equal bounds pass and ask for a single record; a first bound greater than the last, such as
    // 7 to 3, is refused.
    if (!a || !b || *a > *b)
        return s.ecf.badParameter(byDate ? "Datas: ddmmaa, dd/mm/aa ou dd/mm/aaaa, a inicial até a final"
                                         : "Reduções: números de CRZ, a inicial até a final");
    std::vector<ecf::ZRecord> records;
    // The bounds are narrowed to int32_t for the store, and a failed query ends with MemoryFault.
    if (!(byDate ? s.store->zByDate(int32_t(*a), int32_t(*b), records)
                 : s.store->zByNumber(int32_t(*a), int32_t(*b), records)))
        return Err::MemoryFault;
    // With numbers 3 and 7 the label is "CRZ " + digits(3, 4) + " a " + digits(7, 4); by date, it
    // joins the two dmy forms.
    const std::string range = byDate ? ecf::dmy(int32_t(*a)) + " a " + ecf::dmy(int32_t(*b))
                                     : "CRZ " + ecf::digits(*a, 4) + " a " + ecf::digits(*b, 4);
    // The reading is built even when no record falls in the range.
    readings::fiscalMemory(out, s.ecf.s, records, range, *complete);
    return Err::None;
}

// The serial form runs as a Query and goes to capture; the printed form runs as Print and goes to
// printReading. The argument texts are copied before run in both cases.
int32_t reading(bool byDate, bool serial, const char *first, const char *last, const char *detail) {
    const std::string f = in(first), l = in(last), d = in(detail);
    return run(serial ? Kind::Query : Kind::Print, [&](Session &s) {
        printout::Lines body;
        if (Err e = fiscalMemory(s, byDate, f, l, d, body); e != Err::None)
            return e;
        return serial ? capture(s, body) : s.ecf.printReading(body);
    });
}

} // namespace

extern "C" {

TOLVO_API Tolvo_LeituraX(void) {
    return api::guard([&]() -> int32_t {
        return run(Kind::Print, [](Session &s) {
            printout::Lines unused;
            return s.ecf.readingX(true, unused);
        });
    });
}

// Passing false makes readingX fill text, which capture then frames and writes to the file.
TOLVO_API Tolvo_LeituraXSerial(void) {
    return api::guard([&]() -> int32_t {
        return run(Kind::Query, [](Session &s) {
            printout::Lines text;
            if (Err e = s.ecf.readingX(false, text); e != Err::None)
                return e;
            return capture(s, text);
        });
    });
}

TOLVO_API Tolvo_ReducaoZ(const char *date, const char *time) {
    return api::guard([&]() -> int32_t {
        const std::string d = in(date), t = in(time);
        return run(Kind::Print, [&](Session &s) { return s.ecf.reductionZ(d, t); });
    });
}

// The four fiscal memory entry points differ only in the byDate and serial flags passed to
// reading.
TOLVO_API Tolvo_LeituraMemoriaFiscalData(const char *initialDate, const char *finalDate, const char *detail) {
    return api::guard([&]() -> int32_t { return reading(true, false, initialDate, finalDate, detail); });
}

TOLVO_API Tolvo_LeituraMemoriaFiscalSerialData(const char *initialDate, const char *finalDate,
                                               const char *detail) {
    return api::guard([&]() -> int32_t { return reading(true, true, initialDate, finalDate, detail); });
}

TOLVO_API Tolvo_LeituraMemoriaFiscalReducao(const char *initialReduction, const char *finalReduction,
                                            const char *detail) {
    return api::guard(
        [&]() -> int32_t { return reading(false, false, initialReduction, finalReduction, detail); });
}

TOLVO_API Tolvo_LeituraMemoriaFiscalSerialReducao(const char *initialReduction, const char *finalReduction,
                                                  const char *detail) {
    return api::guard(
        [&]() -> int32_t { return reading(false, true, initialReduction, finalReduction, detail); });
}

} // extern "C"
