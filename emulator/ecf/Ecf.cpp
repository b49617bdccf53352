// The printer's common steps: the clock, opening documents and what a document may grow to.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Printable.h"

using printout::t;

namespace ecf {

// Clearing fx and detail keeps one command's printed lines, rows and error text out of the next
// command, so this must run before every command.
void Ecf::begin(const DateTime &clock) {
    now = clock;
    fx = Effects{};
    detail.clear();
}

// A movementDate of 0 means no day is open, and that never counts as pending.
bool Ecf::zPending() const {
    return s.movementDate != 0 && s.movementDate < now.date();
}

namespace {

// "yyyy-mm-dd hh:mm:ss" as the number yyyymmddhhmmss (0 when it is none), to compare with the
// clock without formatting it at every command.
int64_t stamp(const std::string &iso) {
    // Takes digits in order and skips every other character. n keeps counting past the 14th digit,
    // so a text with fewer or more than 14 digits gives 0. "2024-03-12 10:15:42" gives
    // 20240312101542.
    int64_t v = 0;
    int n = 0;
    for (char c : iso)
        if (c >= '0' && c <= '9' && n++ < 14)
            v = v * 10 + (c - '0');
    return n == 14 ? v : 0;
}

} // namespace

Err Ecf::clockForward() {
    // The clock in the same packed form: a date() of 20240312 at 10:15:42 gives 20240312101542.
    const int64_t clock = int64_t(now.date()) * 1000000 + now.hour * 10000 + now.minute * 100 + now.second;
    const bool beforeLast = clock < stamp(s.lastDocTime);
    // Passes when the clock is not before the last document and either no day is open or the
    // clock's date has reached the open day.
    if (!beforeLast && (s.movementDate == 0 || now.date() >= s.movementDate))
        return Err::None;
    // "Último documento: 12/03/2024 10:15:42"
    const std::string &l = s.lastDocTime;
    // The last document is reported ahead of the open day. A nonzero stamp had 14 digits, and the
    // substr offsets rebuild dd/mm/yyyy hh:mm:ss from the stored yyyy-mm-dd hh:mm:ss.
    if (beforeLast)
        return refuse(Err::ClockBehind, "Último documento: " + l.substr(8, 2) + "/" + l.substr(5, 2) + "/" +
                                            l.substr(0, 4) + " " + l.substr(11, 8));
    return refuse(Err::ClockBehind, "Dia aberto: " + dmy(s.movementDate));
}

int32_t Ecf::nextCoo() {
    advance(s.c.coo);
    return s.c.coo;
}

Err Ecf::canOpen(bool sale) const {
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    if (zPending())
        return Err::ZPending;
    // With no day open, a date whose Z already ran stays closed to sales.
    if (sale && s.movementDate == 0 && s.lastZDate >= now.date())
        return Err::DayClosedForSales;
    // A new day could never be reduced once the fiscal memory is full.
    if (sale && s.movementDate == 0 && s.c.crz >= kMaxReductions)
        return Err::FiscalMemoryFull;
    return Err::None;
}

Err Ecf::canAddItem() const {
    return zPending() ? Err::ZPending : Err::None;
}

Err Ecf::canGrow(Cents more) {
    // Measured by gross plus what this step adds, not by what is due, so a discount frees no room.
    const Cents doc = s.doc.gross + more;
    if (s.doc.kind == Doc::NonFiscal) {
        // The day's non-fiscal gross is each totalizer's day plus the non-fiscal discounts and
        // cancellations.
        Cents day = s.t.nfDisc + s.t.nfCanc;
        for (const auto &n : s.nonFiscal)
            day += n.day;
        return day + doc > kMaxDay
                   ? refuse(Err::AmountTooLarge, "Operações não fiscais do dia: até 9.999.999.999,99")
                   : Err::None;
    }
    if (s.gt - s.gtDayStart + doc > kMaxDay)
        return refuse(Err::AmountTooLarge, "Venda bruta do dia: até 9.999.999.999,99");
    if (s.gt + doc > kMaxGrandTotal)
        return refuse(Err::AmountTooLarge, "Grande total: até 99.999.999.999.999,99");
    return Err::None;
}

Err Ecf::checkCustomer(const std::string &id, const std::string &name, const std::string &address) {
    size_t idDigits = 0;
    // Only digits are counted, so a formatted id such as 12.345.678/0001-90 passes with its 14
    // digits.
    for (char c : id)
        idDigits += c >= '0' && c <= '9';
    // The files hold the customer's CNPJ or CPF as a number of 14 digits.
    if (id.size() > 30 || idDigits > 14 || !printable(id))
        return badParameter("CNPJ/CPF: até 30 caracteres imprimíveis, até 14 dígitos");
    if (name.size() > 40 || !printable(name))
        return badParameter("Nome: até 40 caracteres imprimíveis");
    if (address.size() > 80 || !printable(address))
        return badParameter("Endereço: até 80 caracteres imprimíveis");
    return Err::None;
}

void Ecf::printCustomer(const std::string &id, const std::string &name, const std::string &address) {
    if (!id.empty())
        printout::wrap(fx.lines, "CNPJ/CPF consumidor: " + id);
    if (!name.empty())
        printout::wrap(fx.lines, t("Nome: ") + name);
    if (!address.empty())
        printout::wrap(fx.lines, t("Endereço: ") + address);
}

void Ecf::startDocument(Doc kind, bool opensDay) {
    // Only the first sales document of a day sets the day's date and takes the GT as the day's
    // start. Callers that omit opensDay leave the day as it is.
    if (opensDay && s.movementDate == 0) {
        s.movementDate = now.date();
        s.gtDayStart = s.gt;
    }
    s.doc = Document{};
    s.doc.kind = kind;
    s.doc.coo = nextCoo();
    s.doc.opened = now.iso();
    s.lastDocIsCoupon = false;
    // Only the CCD's own second copy may come between it and its reversal.
    s.lastLinkedReversible = false;
    s.lastDocTime = now.iso();
    fx.tapeCoo = s.doc.coo;
    // clearItems is sent only when something was held, so the memory drops the items it stored for
    // the previous document.
    if (!items.empty()) {
        items.clear();
        fx.clearItems = true;
    }
}

// Long texts (descriptions, free text) fold at the paper's width.
void Ecf::print(const std::string &text, bool bold) {
    printout::wrap(fx.lines, text, bold);
}

void Ecf::printTitle(const std::string &utf8) {
    print(printout::centre(t(utf8)), true);
}

Err Ecf::checkItemDoc(bool allowNonFiscal) const {
    // An item document takes items only in the Items phase; once it is totalled or being paid, it
    // is out of sequence.
    if (s.doc.kind == Doc::Coupon || (allowNonFiscal && s.doc.kind == Doc::NonFiscal))
        return s.doc.phase == Phase::Items ? Err::None : Err::OutOfSequence;
    // With nothing open, the error names what was expected: any item document, or a coupon.
    return s.doc.kind == Doc::None ? (allowNonFiscal ? Err::NoDocumentOpen : Err::CouponNotOpen)
                                   : Err::OutOfSequence;
}

Err Ecf::openCoupon(const std::string &id, const std::string &name, const std::string &address) {
    // Every check runs before startDocument, so a refused opening spends no COO or CCF and opens
    // no day.
    if (Err e = checkCustomer(id, name, address); e != Err::None)
        return e;
    if (Err e = canOpen(true); e != Err::None)
        return e;
    startDocument(Doc::Coupon, true);
    advance(s.c.ccf);
    s.doc.customerId = id;
    s.doc.customerName = name;
    s.doc.customerAddress = address;
    printout::header(fx.lines, s, now, "CCF:" + digits(s.c.ccf, 6));
    printCustomer(id, name, address);
    printTitle("CUPOM FISCAL");
    print(t("ITEM CÓDIGO DESCRIÇÃO"));
    print(t("QTD.UN.VL UNIT( R$) ST            VL ITEM( R$)"));
    print(printout::rule());
    s.lastItem = 0;
    return Err::None;
}

} // namespace ecf
