// Closing and cancelling coupons and non-fiscal receipts: where the totals move, and the row
// every finished document leaves for the memory.
#include "emulator/ecf/Ecf.h"
#include "emulator/ecf/Share.h"

using printout::spread;
using printout::t;

namespace ecf {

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
    printout::footer(fx.lines, s, now);
    DocRow row;
    row.coo = fx.tapeCoo;
    row.kind = kind;
    row.gross = gross;
    row.total = total;
    row.ccf = s.c.ccf, row.gnf = s.c.gnf, row.grg = s.c.grg, row.cdc = s.c.cdc, row.crz = s.c.crz;
    const Document &d = s.doc;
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
    Cents gross = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        const int tax = taxOf(s, it.slot);
        gross += it.gross;
        if (it.cancelled) {
            s.t.canc[tax] += it.gross;
            continue;
        }
        cc.disc[tax] += it.disc + shares[i].disc;
        cc.surch[tax] += it.surch + shares[i].surch;
        gross += it.surch + shares[i].surch;
        cc.slot[size_t(it.slot)] += it.net() - shares[i].disc + shares[i].surch;
    }
    for (int i = 0; i < 2; ++i) {
        s.t.disc[i] += cc.disc[i];
        s.t.surch[i] += cc.surch[i];
    }
    for (int sl = 0; sl < kSlots; ++sl)
        (cancelled ? s.t.canc[taxOf(s, sl)] : s.t.slot[sl]) += cc.slot[sl];
    s.gt += gross;
    if (!cancelled) {
        for (const auto &p : d.payments)
            s.methods[p.method].day += p.amount;
        cc.change = d.paid() - d.due();
        s.t.change += cc.change;
        s.recent.push_back(cc);
        if (s.recent.size() > 20)
            s.recent.erase(s.recent.begin());
    } else {
        ++s.c.cfc;
    }
    return gross;
}

void Ecf::closeNonFiscalTotals(bool cancelled) {
    const Document &d = s.doc;
    const auto shares = settle();
    std::array<bool, kNonFiscal> used{};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        if (it.cancelled) {
            s.t.nfCanc += it.gross;
            continue;
        }
        s.t.nfDisc += it.disc + shares[i].disc;
        s.t.nfSurch += it.surch + shares[i].surch;
        const Cents value = it.net() - shares[i].disc + shares[i].surch;
        (cancelled ? s.t.nfCanc : s.nonFiscal[size_t(it.slot)].day) += value;
        used[size_t(it.slot)] = true;
    }
    if (cancelled) {
        ++s.c.nfc;
        return;
    }
    for (int k = 0; k < kNonFiscal; ++k)
        s.nonFiscal[k].count += used[k] ? 1 : 0;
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
    if (d.phase != Phase::Paying || d.paid() < d.due())
        return Err::NotFullyPaid;
    if (message.size() > 492)
        return Err::InvalidParameter;
    fx.tapeCoo = d.coo;
    const Cents change = d.paid() - d.due();
    if (change > 0)
        print(spread("TROCO R$", money(change)), true);
    printout::wrap(fx.lines, message);
    const bool coupon = d.kind == Doc::Coupon;
    const Cents total = d.due();
    if (coupon) {
        const Cents gross = closeCouponTotals(false);
        endDocument("CF", gross, total);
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
    if (message.size() > 492)
        return Err::InvalidParameter;
    // A text naming no programmed method pays with the first one.
    int m = methodIndex(method);
    if (m < 0)
        m = 0;
    fx.tapeCoo = d.coo;
    if (d.phase != Phase::Paying)
        print(spread("TOTAL R$", money(d.due())), true);
    d.phase = Phase::Paying;
    if (d.paid() < d.due()) {
        const Cents rest = d.due() - d.paid();
        d.payments.push_back({m, rest, 0});
        print(spread(s.methods[m].name, money(rest)));
    }
    return finish(message);
}

Err Ecf::cancel() {
    Document &d = s.doc;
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
    if (!s.lastDocIsCoupon || s.recent.empty() || s.recent.back().cancelled || zPending())
        return Err::CancellationNotAllowed;
    ClosedCoupon &cc = s.recent.back();
    for (const auto &p : cc.payments)
        if (p.linked)
            return Err::CancellationNotAllowed;
    startDocument(Doc::None);
    printout::header(fx.lines, s, now, "CCF:" + digits(s.c.ccf, 6));
    printTitle("CUPOM FISCAL CANCELADO");
    print(spread("COO DO CUPOM CANCELADO:", digits(cc.coo, 6)));
    print(spread("VALOR CANCELADO R$", money(cc.total)), true);
    for (int sl = 0; sl < kSlots; ++sl) {
        s.t.slot[sl] -= cc.slot[sl];
        s.t.canc[taxOf(s, sl)] += cc.slot[sl];
    }
    for (const auto &p : cc.payments)
        s.methods[p.method].day -= p.amount;
    s.t.change -= cc.change;
    cc.cancelled = true;
    ++s.c.cfc;
    fx.cancelledCoo = cc.coo;
    fx.cancelledKind = "CF";
    endDocument("NC", 0, cc.total).refers = cc.coo;
    return Err::None;
}

} // namespace ecf
