/*
 * Builds RFD files: E00 to E02 for identification, then E12 and E13 for each reduction, then E14,
 * E15, E16 and E21 taken from the store. Every line passes through the signer, so Output's close()
 * can append the EAD line. writeRfdDays checks the folder, loads the printer's key and writes the
 * public key once. It then writes one file per Z, built from daySpan and named by rfdName.
 * writeDocuments' result reaches Output::finish, which drops the file when any store query
 * reported failure.
 */
#include "emulator/files/Rfd.h"

#include "base/DrivePath.h"
#include "emulator/files/Fields.h"
#include "emulator/files/Output.h"
#include "emulator/files/Totalizers.h"

#include <algorithm>

using ecf::Err;

namespace files {
namespace {

// This library's identification where the layout asks for the generating application.
const char *const kMakerCode = "TLV";
const char *const kLibraryVersion = "01.00.00";
const char *const kLayoutVersion = "PC5207 01.00.00";

// Values are clamped to 0..35. 0 to 9 become digits and 10 to 35 become A to Z, so 12 gives 'C'
// and 31 gives 'V'.
char base36(int v) {
    v = std::clamp(v, 0, 35);
    return char(v < 10 ? '0' + v : 'A' + v - 10);
}

// The common start of E12 to E21: type, serial, additional MF, model, user number.
Record head(const char *type, const ecf::Identity &id) {
    Record r;
    r.x(type, 3).x(id.serial, 20).x("", 1).x(id.model, 20).n(id.user, 2);
    return r;
}

void writeIdentity(Output &out, const ecf::State &s, const RfdSpan &span) {
    const ecf::Identity &id = s.id;
    const int32_t sb = dmyDate(id.sbDate);
    // With no reductions both CRZ bounds are written as zero; otherwise they come from the first
    // and last entries.
    const int32_t crzFirst = span.reductions.empty() ? 0 : span.reductions.front().crz;
    const int32_t crzLast = span.reductions.empty() ? 0 : span.reductions.back().crz;
    // E00 carries the span's last COO, this library's fixed identification and version, and zeros
    // or blanks in the remaining fields.
    out.line(Record()
                 .x("E00", 3)
                 .x(id.serial, 20)
                 .x("", 1)
                 .n(id.user, 2)
                 .x(id.type, 7)
                 .x(id.brand, 20)
                 .x(id.model, 20)
                 .n(span.cooLast, 6)
                 .n(1, 2)
                 .n(0, 14)
                 .x("", 14)
                 .n(0, 14)
                 .x("TOLVO VIRTUAL", 40)
                 .x("LIBTOLVO", 40)
                 .x(kLibraryVersion, 10)
                 .x("ARQUIVO GERADO PELA IMPRESSORA VIRTUAL", 42)
                 .x("", 42)
                 .str());
    // E01 reports the span: first and last CRZ, first and last movement dates, then the library
    // and layout versions.
    out.line(Record()
                 .x("E01", 3)
                 .x(id.serial, 20)
                 .x("", 1)
                 .x(id.type, 7)
                 .x(id.brand, 20)
                 .x(id.model, 20)
                 .x(id.firmware, 10)
                 .n(sb, 8)
                 .n(numberOf(id.sbTime), 6)
                 .n(id.ecf, 3)
                 .n(numberOf(id.cnpj, 14), 14)
                 .x("RFD", 3)
                 .n(crzFirst, 6)
                 .n(crzLast, 6)
                 .n(span.dateFirst, 8)
                 .n(span.dateLast, 8)
                 .x(kLibraryVersion, 8)
                 .x(kLayoutVersion, 15)
                 .str());
    // E02 has no user number after the model: the CNPJ follows at once.
    out.line(Record()
                 .x("E02", 3)
                 .x(id.serial, 20)
                 .x("", 1)
                 .x(id.model, 20)
                 .n(numberOf(id.cnpj, 14), 14)
                 .x(digitsOf(id.ie), 14)
                 .x(id.owner, 40)
                 .x(id.address + " " + id.city, 120)
                 .n(sb, 8)
                 .n(numberOf(id.sbTime), 6)
                 .n(1, 6)
                 .n(0, 18)
                 .n(id.user, 2)
                 .str());
}

void writeReductions(Output &out, const ecf::Identity &id, const RfdSpan &span) {
    // Every E12 line comes before any E13 line, rather than each reduction being followed by its
    // own totalizers.
    for (const auto &z : span.reductions)
        out.line(head("E12", id)
                     .n(z.crz, 6)
                     .n(z.coo, 6)
                     .n(z.cro, 6)
                     .n(z.movementDate, 8)
                     .n(isoDate(z.emitted), 8)
                     .put(isoTime(z.emitted))
                     .n(z.grossSale, 14)
                     .x("N", 1)
                     .str());
    for (const auto &z : span.reductions)
        for (const auto &t : zTotalizers(z))
            out.line(head("E13", id).n(z.crz, 6).x(t.code, 7).n(t.value, 13).str());
}

// Decimals of a unit value kept in thousandths: two unless the third is used.
int unitDecimals(int64_t unitMilli) {
    // Example: 12340 thousandths ends in zero, so two decimals; 12345 needs three.
    return unitMilli % 10 ? 3 : 2;
}

bool writeDocuments(Output &out, memory::Store &store, const ecf::State &s, const RfdSpan &span) {
    const ecf::Identity &id = s.id;
    using Order = memory::Store::Order;
    // Coupons go out in CCF order. Net is subtotal minus discount plus surcharge, e.g. 1000 - 50 +
    // 20 = 970 cents.
    bool ok = store.documents(span.documents, Order::CouponsByCcf, [&](const memory::DocRecord &d) {
        const ecf::Cents net = d.subtotal - d.disc + d.surch;
        out.line(head("E14", id)
                     .n(d.ccf, 6)
                     .n(d.coo, 6)
                     .n(isoDate(d.opened), 8)
                     .n(d.subtotal, 14)
                     .n(d.disc, 13)
                     .x("V", 1)
                     .n(d.surch, 13)
                     .x("V", 1)
                     .n(net, 14)
                     .x(d.cancelled ? "S" : "N", 1)
                     .n(d.cancelled ? d.surch : 0, 13)
                     .x("D", 1)
                     .x(d.customerName, 40)
                     .n(numberOf(d.customerId, 14), 14)
                     .str());
        // Each callback hands the stream's state back to the store walk.
        return out.good();
    });
    // The && chain runs no later query once an earlier one has returned false.
    ok = ok && store.items(span.documents, "CF", [&](const memory::ItemRecord &r) {
        const ecf::Item &it = r.item;
        const int ud = unitDecimals(it.unit);
        const ecf::Cents net = it.gross - it.disc + it.surch;
        out.line(head("E15", id)
                     .n(r.coo, 6)
                     .n(r.ccf, 6)
                     .n(it.n, 3)
                     .x(it.code, 14)
                     .x(it.desc, 100)
                     .n(it.qty, 7)
                     .x("UN", 3)
                     .n(ud == 2 ? it.unit / 10 : it.unit, 8)
                     .n(it.disc, 8)
                     .n(it.surch, 8)
                     .n(net, 14)
                     .x(r.totalizer, 7)
                     .x(it.cancelled ? "S" : "N", 1)
                     .n(it.cancelled ? it.qty : 0, 7)
                     .n(it.cancelled ? net : 0, 13)
                     .n(it.cancelled ? it.surch : 0, 13)
                     .x(r.truncated ? "T" : "A", 1)
                     .n(3, 1)
                     .n(ud, 1)
                     .str());
        return out.good();
    });
    ok = ok && store.documents(span.documents, Order::Coo, [&](const memory::DocRecord &d) {
        // Coupons already have their E14 lines, so E16 holds only the other documents.
        if (d.kind == "CF")
            return true;
        // A cancelled CN is reported under the symbol NC; every other kind keeps its own code.
        const std::string symbol = d.kind == "CN" && d.cancelled ? "NC" : d.kind;
        out.line(head("E16", id)
                     .n(d.coo, 6)
                     .n(d.gnf, 6)
                     .n(d.kind == "RG" ? d.grg : 0, 6)
                     .n(d.kind == "CC" ? d.cdc : 0, 4)
                     .n(d.kind == "RZ" ? d.crz : 0, 6)
                     .x(symbol, 2)
                     .n(isoDate(d.at), 8)
                     .put(isoTime(d.at))
                     .str());
        return out.good();
    });
    ok = ok && store.payments(span.documents, [&](const memory::PaymentRecord &p) {
        // A coupon carries its CCF and a zero GNF; any other document carries the reverse.
        const bool coupon = p.kind == "CF";
        out.line(head("E21", id)
                     .n(p.coo, 6)
                     .n(coupon ? p.ccf : 0, 6)
                     .n(coupon ? 0 : p.gnf, 6)
                     .x(p.name, 15)
                     .n(p.amount, 13)
                     .x(p.docCancelled ? "S" : "N", 1)
                     .n(p.docCancelled ? p.amount : 0, 13)
                     .str());
        return out.good();
    });
    return ok;
}

} // namespace

// The span holds that single Z, its day's documents, the Z's COO as the last COO, and the movement
// date as both E01 dates.
RfdSpan daySpan(const ecf::ZRecord &z) {
    RfdSpan span;
    span.reductions = {z};
    span.documents = memory::DocRange::day(z.crz);
    span.cooLast = z.coo;
    span.dateFirst = span.dateLast = z.movementDate;
    return span;
}

// Example: serial "ABC12345678" with date 20240312 gives "TLV45678.C3O", since 12 becomes C, 3
// becomes 3 and 24 becomes O.
std::string rfdName(const std::string &serial, int32_t date) {
    std::string tail = serial.size() > 5 ? serial.substr(serial.size() - 5) : serial;
    // Serials shorter than five characters are padded with leading zeros, so "123" gives "00123".
    tail.insert(0, 5 - tail.size(), '0');
    std::string name = std::string(kMakerCode) + tail + ".";
    name += base36(date % 100);
    name += base36(date / 100 % 100);
    name += base36(date / 10000 % 100);
    return name;
}

Err writeRfd(memory::Store &store, const ecf::State &s, const RfdSpan &span, const memory::KeyPair &key,
             const std::string &path) {
    // A key the signer cannot use is reported as MemoryFault before any file is started.
    Signer signer(key.privatePem);
    if (!signer.ok())
        return Err::MemoryFault;
    Output out(path, &signer);
    if (Err e = out.opened(); e != Err::None)
        return e;
    writeIdentity(out, s, span);
    writeReductions(out, s.id, span);
    // writeIdentity and writeReductions report nothing. Only writeDocuments' result, together with
    // finish's own overflow and stream checks, decides whether the file is kept.
    return out.finish(writeDocuments(out, store, s, span));
}

Err writePublicKey(const std::string &folder, const std::string &serial, const memory::KeyPair &key) {
    SafeFile pem;
    // The key is written through SafeFile, so a failed write leaves any earlier key file at that
    // name unchanged.
    if (Err e = pem.open(folder + "/" + serial + "_EAD.pem"); e != Err::None)
        return e;
    pem.out() << key.publicPem;
    return pem.commit() ? Err::None : Err::FileError;
}

Err writeRfdDays(memory::Store &store, const ecf::State &s, const std::vector<ecf::ZRecord> &zs,
                 const std::string &folder) {
    // An empty list creates nothing, not even the folder.
    if (zs.empty())
        return Err::NoData;
    if (!makeFolder(folder))
        return Err::FileError;
    memory::KeyPair key;
    if (!printerKey(store, key))
        return Err::MemoryFault;
    // The public key is written before any RFD file, and a failure here stops everything.
    if (Err e = writePublicKey(folder, s.id.serial, key); e != Err::None)
        return e;
    // The loop stops at the first failing day; files already written for earlier days stay in
    // place.
    for (const auto &z : zs) {
        if (Err e = writeRfd(store, s, daySpan(z), key, folder + "/" + rfdName(s.id.serial, z.movementDate));
            e != Err::None)
            return e;
    }
    return Err::None;
}

} // namespace files
