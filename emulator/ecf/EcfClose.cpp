// Closing and cancelling coupons and non-fiscal receipts: where the totals move.
#include "emulator/ecf/Ecf.h"

using printout::spread;
using printout::t;

namespace ecf {

Cents Ecf::closeCouponTotals(bool cancelled) {
    const Document &d = s.doc;
    ClosedCoupon cc;
    cc.coo = d.coo;
    cc.total = d.due();
    cc.payments = d.payments;
    cc.cancelled = cancelled;
    const Cents adj = d.subSurch - d.subDisc;
    Cents allocated = 0, gross = 0;
    int lastLive = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].cancelled)
            lastLive = int(i);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        const int tax = taxOf(s, it.slot);
        gross += it.gross;
        if (it.cancelled) {
            s.t.canc[tax] += it.gross;
            continue;
        }
        const Cents share = int(i) == lastLive ? adj - allocated : (d.live ? adj * it.net() / d.live : 0);
        allocated += share;
        cc.disc[tax] += it.disc + (share < 0 ? -share : 0);
        cc.surch[tax] += it.surch + (share > 0 ? share : 0);
        gross += it.surch + (share > 0 ? share : 0);
        cc.slot[it.slot] += it.net() + share;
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

void Ecf::closeNonFiscalTotals() {
    const Document &d = s.doc;
    const Cents adj = d.subSurch - d.subDisc;
    Cents allocated = 0;
    int lastLive = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].cancelled)
            lastLive = int(i);
    std::array<bool, kNonFiscal> used{};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        if (it.cancelled) {
            s.t.nfCanc += it.gross;
            continue;
        }
        const Cents share = int(i) == lastLive ? adj - allocated : (d.live ? adj * it.net() / d.live : 0);
        allocated += share;
        s.t.nfDisc += it.disc + (share < 0 ? -share : 0);
        s.t.nfSurch += it.surch + (share > 0 ? share : 0);
        s.nonFiscal[it.slot].day += it.net() + share;
        used[it.slot] = true;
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
        closeNonFiscalTotals();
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
        for (const auto &it : items)
            s.t.nfCanc += it.cancelled ? it.gross : it.net();
        ++s.c.nfc;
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
    endDocument("NC", 0, cc.total);
    return Err::None;
}

} // namespace ecf
