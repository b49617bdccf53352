// Totalling, paying, closing and cancelling coupons and non-fiscal receipts: where the totals
// move, and the row every finished document leaves for the memory.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Printable.h"
#include "emulator/model/Share.h"

#include <algorithm>
#include <cctype>

using printout::spread;
using printout::t;

namespace ecf {

// Every refusal comes before any change. At most one discount and one surcharge are allowed, and a
// discount must leave at least a cent due: with 10,00 due, 9,99 passes and 10,00 is refused. Only
// a surcharge is checked against the document and day limits, since only it adds to gross.
Err Ecf::adjustSubtotal(const std::string &kind, const std::string &mode, const std::string &value) {
    Document &d = s.doc;
    if (d.kind != Doc::Coupon && d.kind != Doc::NonFiscal)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    if (d.phase == Phase::Paying)
        return Err::OutOfSequence;
    if (d.live <= 0)
        return Err::NoItems;
    bool discount = true;
    Cents amount = 0;
    // adjustment turns the value into cents with d.live as its base, so a percentage applies to
    // d.live.
    if (Err e = adjustment(kind, mode, value, d.live, false, discount, amount); e != Err::None)
        return e;
    // One discount and one surcharge at most, and never below a cent to pay.
    if (discount ? d.subDisc : d.subSurch)
        return Err::SubtotalAdjusted;
    if (discount && amount >= d.due())
        return Err::NegativeTotal;
    if (!discount && d.live + amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Total do documento: até 999.999.999,99");
    if (Err e = canGrow(discount ? 0 : amount); e != Err::None)
        return e;
    (discount ? d.subDisc : d.subSurch) = amount;
    // A surcharge raises the document's gross, which canGrow and the GT count. A discount leaves
    // gross alone.
    if (!discount)
        d.gross += amount;
    d.phase = Phase::Totaled;
    fx.tapeCoo = d.coo;
    print(spread("SUBTOTAL R$", money(d.live)));
    print(spread(discount ? t("desconto subtotal") : t("acréscimo subtotal"),
                 (discount ? "-" : "+") + money(amount)));
    return Err::None;
}

Err Ecf::cancelSubtotalAdjustment(const std::string &kind) {
    Document &d = s.doc;
    const std::string k = upper(kind);
    if (k != "D" && k != "A")
        return badParameter("Operação: D (desconto) ou A (acréscimo)");
    if (d.kind != Doc::Coupon && d.kind != Doc::NonFiscal)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    if (d.phase == Phase::Paying)
        return Err::OutOfSequence;
    Cents &amount = k == "D" ? d.subDisc : d.subSurch;
    if (!amount)
        return Err::NoSubtotalAdjustment;
    // Removing the surcharge is refused while the discount alone reaches the live value.
    if (k == "A" && d.subDisc >= d.live)
        return Err::NegativeTotal; // the discount alone would leave nothing to pay
    fx.tapeCoo = d.coo;
    print(spread(k == "D" ? t("cancelamento desconto subtotal") : t("cancelamento acréscimo subtotal"),
                 (k == "D" ? "+" : "-") + money(amount)));
    // Undoes the gross the surcharge added. The phase stays Totaled, so new items stay refused.
    if (k == "A")
        d.gross -= amount;
    amount = 0;
    return Err::None;
}

namespace {

// A programmed entry of a table by its name (sameName); -1 when none has it.
template <size_t N> int byName(const std::array<Named, N> &table, const std::string &text) {
    // Unprogrammed entries are skipped, so an empty slot is never matched; the first match wins.
    for (size_t i = 0; i < N; ++i)
        if (!table[i].name.empty() && sameName(table[i].name, text))
            return int(i);
    return -1;
}
} // namespace

int Ecf::methodIndex(const std::string &text) const {
    // Exactly two digits are read as a number, and "03" gives index 2 when that method has a name.
    // An unnamed or out-of-range number gives -1 and is not looked up as a name.
    if (text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
        std::isdigit(static_cast<unsigned char>(text[1]))) {
        const int n = (text[0] - '0') * 10 + (text[1] - '0');
        return n >= 1 && n <= kMethods && !s.methods[n - 1].name.empty() ? n - 1 : -1;
    }
    return byName(s.methods, text);
}

int Ecf::nonFiscalIndex(const std::string &text) const {
    // A text that parseCount reads as a number is only taken as an index. Names that read as
    // numbers are refused when programmed, so no name becomes unreachable.
    if (const auto n = parseCount(text))
        return *n >= 1 && *n <= kNonFiscal && !s.nonFiscal[size_t(*n - 1)].name.empty() ? int(*n - 1) : -1;
    return byName(s.nonFiscal, text);
}

Err Ecf::pay(const std::string &method, const std::string &amountText) {
    Document &d = s.doc;
    if (d.kind != Doc::Coupon && d.kind != Doc::NonFiscal)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    const auto amount = parseDecimal(amountText, 2);
    if (method.empty())
        return badParameter("Forma de pagamento: nome programado ou índice 01 a 20");
    if (!amount || *amount <= 0)
        return badParameter("Valor: maior que zero, até 2 decimais");
    if (*amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Valor do pagamento: até 999.999.999,99");
    if (d.due() <= 0)
        return Err::NoItems;
    // A payment may exceed what is left, and the excess becomes change at finish. No payment is
    // taken once the paid sum reaches what is due.
    if (d.phase == Phase::Paying && d.paid() >= d.due())
        return Err::OutOfSequence;
    const int m = methodIndex(method);
    if (m < 0)
        return Err::MethodNotProgrammed;
    if (Err e = canPay(m, *amount); e != Err::None)
        return e;
    fx.tapeCoo = d.coo;
    // TOTAL prints once, on the first payment; later payments only add their own line.
    if (d.phase != Phase::Paying)
        print(spread("TOTAL R$", money(d.due())), true);
    d.phase = Phase::Paying;
    d.payments.push_back({m, *amount, 0});
    print(spread(s.methods[m].name, money(*amount)));
    return Err::None;
}

Err Ecf::canPay(int method, Cents amount) {
    // What a method took in the day, and the day's change, have 14 digits in the queries.
    const Cents change = std::max<Cents>(0, s.doc.paid() + amount - s.doc.due());
    if (s.methods[size_t(method)].day + amount > kMaxDayPayments || s.t.change + change > kMaxDayPayments)
        return refuse(Err::AmountTooLarge, "Pagamentos do dia no meio: até 999.999.999.999,99");
    return Err::None;
}

std::vector<SubtotalShare> Ecf::settle() const {
    // Each of the two is shared out on its own over what the live items are worth.
    std::vector<Cents> nets;
    nets.reserve(items.size());
    for (const auto &it : items)
        nets.push_back(it.net());
    const auto disc = shareOut(s.doc.subDisc, nets), surch = shareOut(s.doc.subSurch, nets);
    std::vector<SubtotalShare> out(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        out[i] = {disc[i], surch[i]};
    return out;
}

DocRow &Ecf::endDocument(const std::string &kind, Cents gross, Cents total) {
    // Callers must set fx.tapeCoo before calling, since the row takes its COO from it.
    printout::footer(fx.lines, s, now);
    DocRow row;
    row.coo = fx.tapeCoo;
    row.kind = kind;
    row.gross = gross;
    row.total = total;
    row.ccf = s.c.ccf, row.gnf = s.c.gnf, row.grg = s.c.grg, row.cdc = s.c.cdc, row.crz = s.c.crz;
    // A Z closes its own day; every other document belongs to the next Z.
    row.reduction = kind == "RZ" ? s.c.crz : s.c.crz + 1;
    const Document &d = s.doc;
    // A one-shot document (kind None, such as a reading or a closed-coupon cancellation) takes the
    // current time as its opening time.
    row.opened = d.kind == Doc::None ? now.iso() : d.opened;
    row.subtotal = d.live;
    row.disc = d.subDisc;
    row.surch = d.subSurch;
    row.customerId = d.customerId;
    row.customerName = d.customerName;
    row.customerAddress = d.customerAddress;
    row.payments = d.payments;
    // the same shares the totals took when the document closed, kept for the fiscal files
    row.shares = settle();
    row.items = std::move(items);
    fx.docs.push_back(std::move(row));
    s.doc = Document{};
    s.lastDocTime = now.iso();
    items.clear();
    fx.clearItems = true;
    // Returning a reference into fx.docs lets a caller mark cancelled or refers at once. The
    // reference is valid only until fx.docs grows again.
    return fx.docs.back();
}

Cents Ecf::closeCouponTotals(bool cancelled) {
    const Document &d = s.doc;
    ClosedCoupon cc;
    cc.coo = d.coo;
    cc.total = d.due();
    cc.payments = d.payments;
    cc.cancelled = cancelled;
    const auto shares = settle();
    // gross is what the coupon adds to the GT: each item's gross plus its surcharges, with no
    // discount taken off. This holds for cancelled items and for a cancelled coupon too.
    Cents gross = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        const int tax = taxOf(s, it.slot);
        gross += it.gross;
        if (it.cancelled) {
            // As on its paper line and in its E15: cancelled at what it was worth after its own
            // discount and surcharge, which stay in their totalizers.
            cc.disc[tax] += it.disc;
            cc.surch[tax] += it.surch;
            gross += it.surch;
            s.t.canc[tax] += it.gross - it.disc + it.surch;
            continue;
        }
        cc.disc[tax] += it.disc + shares[i].disc;
        cc.surch[tax] += it.surch + shares[i].surch;
        gross += it.surch + shares[i].surch;
        // A live item's value after the subtotal shares goes to its slot: a net of 9,00 with a
        // 0,50 discount share and a 0,20 surcharge share books 8,70.
        cc.slot[size_t(it.slot)] += it.net() - shares[i].disc + shares[i].surch;
    }
    for (int i = 0; i < 2; ++i) {
        s.t.disc[i] += cc.disc[i];
        s.t.surch[i] += cc.surch[i];
    }
    for (int sl = 0; sl < kSlots; ++sl)
        (cancelled ? s.t.canc[taxOf(s, sl)] : s.t.slot[sl]) += cc.slot[sl];
    s.gt += gross;
    // Payments and change count only for a coupon that stands. recent keeps the last 20 of these
    // for a later cancellation.
    if (!cancelled) {
        for (const auto &p : d.payments)
            s.methods[p.method].day += p.amount;
        cc.change = d.paid() - d.due();
        s.t.change += cc.change;
        s.recent.push_back(cc);
        if (s.recent.size() > 20)
            s.recent.erase(s.recent.begin());
    } else {
        advance(s.c.cfc, kMaxShortCounter);
    }
    return gross;
}

void Ecf::closeNonFiscalTotals(bool cancelled) {
    const Document &d = s.doc;
    const auto shares = settle();
    // used makes each totalizer's count advance once per receipt, however many entries the receipt
    // had.
    std::array<bool, kNonFiscal> used{};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        if (it.cancelled) {
            s.t.nfDisc += it.disc;
            s.t.nfSurch += it.surch;
            s.t.nfCanc += it.gross - it.disc + it.surch;
            continue;
        }
        s.t.nfDisc += it.disc + shares[i].disc;
        s.t.nfSurch += it.surch + shares[i].surch;
        const Cents value = it.net() - shares[i].disc + shares[i].surch;
        (cancelled ? s.t.nfCanc : s.nonFiscal[size_t(it.slot)].day) += value;
        used[size_t(it.slot)] = true;
    }
    // A cancelled receipt advances only the cancellation counter; its payments and change are
    // never booked.
    if (cancelled) {
        advance(s.c.nfc, kMaxShortCounter);
        return;
    }
    for (int k = 0; k < kNonFiscal; ++k)
        if (used[k])
            advance(s.nonFiscal[k].count, kMaxShortCounter);
    for (const auto &p : d.payments)
        s.methods[p.method].day += p.amount;
    s.t.change += d.paid() - d.due();
}

Err Ecf::finish(const std::string &message) {
    Document &d = s.doc;
    if (d.kind == Doc::Linked || d.kind == Doc::Report)
        return closeLinkedOrReport();
    if (d.kind == Doc::None)
        return Err::NoDocumentOpen;
    // A coupon or receipt may close only in the Paying phase with at least the due amount paid.
    if (d.phase != Phase::Paying || d.paid() < d.due())
        return Err::NotFullyPaid;
    if (message.size() > 492 || !printable(message, true))
        return badParameter("Mensagem: até 492 caracteres imprimíveis");
    fx.tapeCoo = d.coo;
    const Cents change = d.paid() - d.due();
    if (change > 0)
        print(spread("TROCO R$", money(change)), true);
    printout::wrap(fx.lines, message);
    const bool coupon = d.kind == Doc::Coupon;
    // total and coupon are read before closing, because endDocument resets s.doc, which d refers
    // to.
    const Cents total = d.due();
    if (coupon) {
        const Cents gross = closeCouponTotals(false);
        endDocument("CF", gross, total);
        // This flag is set after endDocument and cleared by startDocument, so only a coupon that
        // is still the last document can be cancelled.
        s.lastDocIsCoupon = true;
    } else {
        closeNonFiscalTotals(false);
        endDocument("CN", 0, total);
    }
    return Err::None;
}

Err Ecf::quickClose(const std::string &method, const std::string &message) {
    Document &d = s.doc;
    if (d.kind != Doc::Coupon && d.kind != Doc::NonFiscal)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    if (d.due() <= 0)
        return Err::NoItems;
    if (message.size() > 492 || !printable(message, true))
        return badParameter("Mensagem: até 492 caracteres imprimíveis");
    // A text naming no programmed method pays with the first one.
    int m = methodIndex(method);
    if (m < 0)
        m = 0;
    // canPay is checked only for the remainder this close adds; nothing is checked when the
    // payments already cover the due amount.
    if (Err e = d.paid() < d.due() ? canPay(m, d.due() - d.paid()) : Err::None; e != Err::None)
        return e;
    fx.tapeCoo = d.coo;
    if (d.phase != Phase::Paying)
        print(spread("TOTAL R$", money(d.due())), true);
    d.phase = Phase::Paying;
    if (d.paid() < d.due()) {
        const Cents rest = d.due() - d.paid();
        d.payments.push_back({m, rest, 0});
        print(spread(s.methods[m].name, money(rest)));
    }
    // finish repeats the message and payment checks; both pass at this point, so it closes the
    // document.
    return finish(message);
}

Err Ecf::cancel() {
    Document &d = s.doc;
    // An open coupon is cancelled whole: its gross still reaches the GT, its values go to the
    // cancellation totals, and its row keeps a total of 0.
    if (d.kind == Doc::Coupon) {
        fx.tapeCoo = d.coo;
        printTitle("CUPOM FISCAL CANCELADO");
        const Cents gross = closeCouponTotals(true);
        endDocument("CF", gross, 0).cancelled = true;
        return Err::None;
    }
    if (d.kind == Doc::NonFiscal) {
        fx.tapeCoo = d.coo;
        printTitle("COMPROVANTE NÃO-FISCAL CANCELADO");
        closeNonFiscalTotals(true);
        endDocument("CN", 0, 0).cancelled = true;
        return Err::None;
    }
    if (d.kind != Doc::None)
        return Err::CancellationNotAllowed;
    // A closed coupon may be cancelled only while it is the last document, is not yet cancelled,
    // has no Z pending and has no payment marked linked. recent is emptied at each Z.
    if (!s.lastDocIsCoupon || s.recent.empty() || s.recent.back().cancelled || zPending())
        return Err::CancellationNotAllowed;
    ClosedCoupon &cc = s.recent.back();
    for (const auto &p : cc.payments)
        if (p.linked)
            return Err::CancellationNotAllowed;
    // The cancellation is a one-shot document with its own COO that opens no day. startDocument
    // clears lastDocIsCoupon, so a second cancellation of the same coupon is refused.
    startDocument(Doc::None);
    printout::header(fx.lines, s, now, "CCF:" + digits(s.c.ccf, 6));
    printTitle("CUPOM FISCAL CANCELADO");
    print(spread("COO DO CUPOM CANCELADO:", digits(cc.coo, 6)));
    print(spread("VALOR CANCELADO R$", money(cc.total)), true);
    // Each slot's value moves from sales to its tax's cancellations; the GT is left as it stands.
    for (int sl = 0; sl < kSlots; ++sl) {
        s.t.slot[sl] -= cc.slot[sl];
        s.t.canc[taxOf(s, sl)] += cc.slot[sl];
    }
    for (const auto &p : cc.payments)
        s.methods[p.method].day -= p.amount;
    s.t.change -= cc.change;
    cc.cancelled = true;
    advance(s.c.cfc, kMaxShortCounter);
    fx.cancelledCoo = cc.coo;
    fx.cancelledKind = "CF";
    endDocument("NC", 0, cc.total).refers = cc.coo;
    return Err::None;
}

} // namespace ecf
