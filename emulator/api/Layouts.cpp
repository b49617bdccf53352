/*
 * Turns the printer model's state into the comma-separated strings that queries answer with, and
 * into integer status words built by OR-ing bits from the open document, the dates and the
 * sensors. Text fields are cut or padded to a fixed width with pad(), and numbers go through
 * digits() or counterDigits() with an explicit width. Every function only reads the state.
 */
#include "emulator/api/Layouts.h"

#include "emulator/model/Limits.h"
#include "emulator/printout/Paper.h"

using ecf::counterDigits;
using ecf::digits;

namespace api {
namespace {

std::string pad(std::string s, size_t n) {
    // resize cuts a longer text to n characters and fills a shorter one with spaces, so a
    // 20-character name takes 19 places in the list.
    s.resize(n, ' ');
    return s;
}

// Finds a non-fiscal register by exact name. It gives -1 when no register has that name, and its
// callers turn that into a zero field.
int32_t findNamed(const ecf::State &s, const char *name) {
    for (int i = 0; i < ecf::kNonFiscal; ++i)
        if (s.nonFiscal[i].name == name)
            return i;
    return -1;
}

} // namespace

std::string rateList(const ecf::Ecf &e) {
    std::string r;
    // An unprogrammed rate answers as 0 whatever percentage it holds. A comma goes before every
    // entry but the first.
    for (int i = 0; i < ecf::kRates; ++i)
        r += (i ? "," : "") + digits(e.s.rates[i].programmed ? e.s.rates[i].pct : 0, 4);
    return r;
}

std::string nonFiscalNames(const ecf::Ecf &e) {
    std::string r;
    for (int i = 0; i < ecf::kNonFiscal; ++i)
        r += (i ? "," : "") + pad(e.s.nonFiscal[i].name, 19);
    return r;
}

std::string paymentMethods(const ecf::Ecf &e) {
    std::string r;
    for (int i = 0; i < ecf::kMethods; ++i) {
        const auto &m = e.s.methods[i];
        // Each entry is 2+16+14+1 = 33 characters, with its index counted from 1.
        r += (i ? "," : "") + digits(i + 1, 2) + pad(m.name, 16) + digits(m.day, 14) + (m.linked ? "1" : "0");
    }
    return r;
}

std::string cliche(const ecf::Ecf &e) {
    // Three 48-character fields with no separator, 144 characters in all.
    return pad(e.s.id.owner, 48) + pad(e.s.id.address, 48) + pad(e.s.id.city, 48);
}

std::string partialTotalizers(const ecf::Ecf &e) {
    const auto &t = e.s.t;
    std::string r;
    auto field = [&](ecf::Cents v) { r += digits(v, 14) + ","; };
    for (int i = 0; i < ecf::kSlots; ++i) // 16 rates, F, I, N, FS, IS, NS
        field(t.slot[i]);
    field(t.disc[0]), field(t.disc[1]), field(t.surch[0]), field(t.surch[1]), field(t.canc[0]);
    // The first 15 registers' day totals are joined with no comma between them, 15 × 14 = 210
    // digits, and a single comma closes the group.
    for (int i = 0; i < 15; ++i) // characters 406-615
        r += digits(e.s.nonFiscal[i].day, 14);
    r += ",";
    field(t.nfDisc), field(t.nfSurch), field(t.nfCanc), field(t.canc[1]), field(t.change);
    ecf::Cents nf = 0;
    // Sums the day totals of every register, not only the 15 listed above.
    for (const auto &n : e.s.nonFiscal)
        nf += n.day;
    r += digits(nf, 14);
    return r;
}

std::string lastReduction(const ecf::Ecf &e) {
    const ecf::ZRecord &z = e.s.lastZ;
    const auto &t = z.totals;
    std::string con, cer, taxed, nf, rates;
    for (int i = 0; i < ecf::kNonFiscal; ++i) {
        con += counterDigits(z.con[i], 4);
        nf += digits(z.nf[i], 14);
    }
    for (int i = 0; i < ecf::kReports; ++i)
        cer += counterDigits(z.cer[i], 4);
    for (int i = 0; i < ecf::kRates; ++i) {
        taxed += digits(t.slot[i], 14);
        rates += digits(z.ratePct[i], 4);
    }
    // Both registers are looked up by name, so a renamed or missing one gives a zero field.
    const int32_t sangria = findNamed(e.s, "Sangria"), suprimento = findNamed(e.s, "Suprimento");
    const std::string fields[] = {"00",
                                  counterDigits(z.cro, 4),
                                  digits(z.crz, 4),
                                  digits(z.coo, 6),
                                  counterDigits(z.gnf, 6),
                                  counterDigits(z.ccf, 6),
                                  counterDigits(z.grg, 6),
                                  counterDigits(z.cfd, 6),
                                  counterDigits(z.nfc, 4),
                                  counterDigits(z.cfc, 4),
                                  con,
                                  cer,
                                  counterDigits(z.cdc, 4),
                                  "0000",
                                  counterDigits(z.ccdc, 4),
                                  digits(z.gt, 18),
                                  taxed,
                                  digits(t.slot[ecf::kI], 14),
                                  digits(t.slot[ecf::kN], 14),
                                  digits(t.slot[ecf::kF], 14),
                                  digits(t.slot[ecf::kIS], 14),
                                  digits(t.slot[ecf::kNS], 14),
                                  digits(t.slot[ecf::kFS], 14),
                                  digits(t.disc[0], 14),
                                  digits(t.disc[1], 14),
                                  digits(t.surch[0], 14),
                                  digits(t.surch[1], 14),
                                  digits(t.canc[0], 14),
                                  digits(t.canc[1], 14),
                                  nf,
                                  digits(sangria >= 0 ? z.nf[sangria] : 0, 14),
                                  digits(suprimento >= 0 ? z.nf[suprimento] : 0, 14),
                                  digits(t.nfCanc, 14),
                                  digits(t.nfDisc, 14),
                                  digits(t.nfSurch, 14),
                                  rates,
                                  ecf::dmy(z.movementDate)};
    std::string r;
    // The first field gets no comma before it, and every later one is preceded by one.
    for (const auto &f : fields)
        r += (r.empty() && &f == &fields[0] ? "" : ",") + f;
    return r;
}

std::string lastDocumentTime(const ecf::Ecf &e) {
    const std::string &t = e.s.lastDocTime; // yyyy-mm-dd hh:mm:ss
    // A time shorter than the expected form answers twelve zeros instead of reading past its end.
    if (t.size() < 19)
        return "000000000000";
    // Takes the day, month, two-digit year, hour, minute and second from offsets 8, 5, 2, 11, 14
    // and 17.
    return t.substr(8, 2) + t.substr(5, 2) + t.substr(2, 2) + t.substr(11, 2) + t.substr(14, 2) +
           t.substr(17, 2);
}

int32_t extendedStatus(const ecf::Ecf &e) {
    const ecf::Document &d = e.s.doc;
    int32_t v = 0;
    // The document has a single kind, so at most one of these groups of bits is set. A linked
    // document under reversal sets 64 instead of 2.
    if (d.kind == ecf::Doc::NonFiscal)
        v |= 1 | 32;
    if (d.kind == ecf::Doc::Linked)
        v |= d.reversal ? 64 : 2;
    if (d.kind == ecf::Doc::Report)
        v |= 4;
    // A coupon past its items phase adds 8 here, and adds 2 in fiscalFlags.
    if (d.kind == ecf::Doc::Coupon && d.phase != ecf::Phase::Items)
        v |= 8;
    return v;
}

int32_t indicators(const ecf::Ecf &e, bool paperEnd, bool intervention) {
    int32_t v = 2048 | 4096 | 8192; // registrations and cliché loaded, on line
    if (intervention)
        v |= 1;
    // Exactly one of 64 and 32 is set, depending on whether a movement date is held.
    v |= e.s.movementDate ? 64 : 32;
    if (e.zPending())
        v |= 128;
    if (paperEnd)
        v |= 256;
    if (e.s.doc.kind != ecf::Doc::None)
        v |= 1024;
    return v;
}

int32_t fiscalFlags(const ecf::Ecf &e) {
    const ecf::Document &d = e.s.doc;
    int32_t v = 0;
    if (d.kind == ecf::Doc::Coupon)
        v |= 1;
    if (d.kind == ecf::Doc::Coupon && d.phase != ecf::Phase::Items)
        v |= 2;
    if (e.s.dst)
        v |= 4;
    // Both bits are set when no movement date is held and the last Z is dated today or later.
    if (e.s.movementDate == 0 && e.s.lastZDate >= e.now.date())
        v |= 8 | 128;
    if (e.zPending())
        v |= 32;
    return v;
}

} // namespace api
