/*
 * Checks a working memory, and the Z record inside it, for damage before it is used: counters,
 * amounts, payments, named tables, the open document and its items are each tested against the
 * widths and limits of Limits.h. Every public check builds a Check on the caller's string, which
 * keeps the name of the first test that fails. Tests are chained with && so that later ones, some
 * of which index arrays with values read from the memory, run only after earlier range tests have
 * passed. booksBalance and withinFields re-check the day's balance and its field widths on their
 * own, and accounted adds the partial totalizers in Wide so that a sum of several amounts near
 * kMaxTotal stays exact.
 */
#include "emulator/model/Validate.h"

#include "emulator/model/Limits.h"
#include "emulator/model/Wide.h"

#include <climits>

namespace ecf {
namespace {

// Upper bound of every amount inRange accepts; named() also uses it as a symmetric bound, so a day
// value may run from -kMaxTotal to kMaxTotal.
constexpr Cents kMaxTotal = 999999999999999999; // 18 digits, the grand total's width

// Collects the first failed check's name.
struct Check {
    // A reference to the caller's string, so every Check built on it writes into the same message.
    // If the string arrives non-empty, no name is recorded and ok() reports failure.
    std::string &why;
    // Returns ok unchanged so that calls chain with && and stop at the first failure; only that
    // failure's name is stored, because later ones find why already set.
    bool operator()(bool ok, const char *what) {
        if (!ok && why.empty())
            why = what;
        return ok;
    }
    bool ok() const { return why.empty(); }
};

// Zero to kMaxTotal inclusive; any negative amount fails.
bool inRange(Cents v) {
    return v >= 0 && v <= kMaxTotal;
}

// Each counter within its width; a memory of an older layout may hold counters that went past
// it (that version did not wrap them) until its migration folds them.
bool counters(const Counters &c, bool older) {
    // With older set, INT32_MAX lifts the width limit from both groups, so a value of kMaxCounter
    // + 1 passes for an older layout but fails for the current one. coo and crz keep their own
    // limits either way.
    const int32_t wide = older ? INT32_MAX : kMaxCounter, narrow = older ? INT32_MAX : kMaxShortCounter;
    for (int32_t v : {c.ccf, c.gnf, c.grg, c.cfd, c.cro})
        if (v < 0 || v > wide)
            return false;
    for (int32_t v : {c.cdc, c.cfc, c.nfc, c.ccdc})
        if (v < 0 || v > narrow)
            return false;
    return c.coo >= 0 && c.coo <= kMaxCounter && c.crz >= 0 && c.crz <= kMaxReductions;
}

bool totals(const Totals &t) {
    for (Cents v : t.slot)
        if (!inRange(v))
            return false;
    for (const auto *a : {&t.disc, &t.surch, &t.canc})
        for (Cents v : *a)
            if (!inRange(v))
                return false;
    return inRange(t.nfDisc) && inRange(t.nfSurch) && inRange(t.nfCanc) && inRange(t.change);
}

// The method is range-checked before it indexes s.methods, and && stops there on a bad index. The
// method must also have a name, the amount must be positive and in range, and linked must run from
// 0 up to amount.
bool payments(const State &s, const std::vector<Payment> &ps) {
    for (const auto &p : ps)
        if (p.method < 0 || p.method >= kMethods || s.methods[size_t(p.method)].name.empty() ||
            p.amount <= 0 || !inRange(p.amount) || p.linked < 0 || p.linked > p.amount)
            return false;
    return true;
}

// The count limit follows the layout: kMaxCounter for an older one, kMaxShortCounter otherwise. An
// entry without a name must have a zero count and a zero day.
template <size_t N> bool named(const std::array<Named, N> &a, size_t maxName, bool older) {
    const int32_t maxCount = older ? kMaxCounter : kMaxShortCounter;
    for (const auto &n : a)
        if (n.name.size() > maxName || n.count < 0 || n.count > maxCount || n.day < -kMaxTotal ||
            n.day > kMaxTotal || (n.name.empty() && (n.count || n.day)))
            return false;
    return true;
}

// Items may exist only on a coupon or a non-fiscal document, and their number must equal
// itemCount. Each item's n must be its 1-based position, so the first row has n == 1. The sum of
// the items' net values must equal the document's live subtotal.
bool items(const State &s, const std::vector<Item> &its, Check &c) {
    const Document &d = s.doc;
    const bool withItems = d.kind == Doc::Coupon || d.kind == Doc::NonFiscal;
    if (!c(withItems || its.empty(), "items without a document") ||
        !c(!withItems || d.itemCount == int32_t(its.size()), "item count"))
        return false;
    Cents live = 0;
    for (size_t i = 0; i < its.size(); ++i) {
        const Item &it = its[i];
        // On a coupon, slots below kRates need a programmed rate, while slots from kRates to
        // kSlots - 1 pass without one. On a non-fiscal document, the slot must name a non-fiscal
        // totalizer.
        const bool slotOk =
            d.kind == Doc::Coupon
                ? it.slot >= 0 && it.slot < kSlots &&
                      (it.slot >= kRates || s.rates[size_t(it.slot)].programmed)
                : it.slot >= 0 && it.slot < kNonFiscal && !s.nonFiscal[size_t(it.slot)].name.empty();
        if (!c(it.n == int32_t(i + 1), "item number") || !c(slotOk, "item totalizer") ||
            !c(it.qty > 0 && it.qty <= 9999999 && it.unit > 0 && it.unit <= 999999999999999,
               "item quantity") ||
            !c(it.gross > 0 && inRange(it.gross) && it.disc >= 0 && it.disc < it.gross && inRange(it.surch),
               "item value") ||
            !c(it.code.size() <= 14 && it.desc.size() <= 200, "item texts"))
            return false;
        live += it.net();
    }
    return c(live == d.live, "document subtotal");
}

// Kind and phase are compared as ints, so an enum value read from the file that lies outside the
// declared range is rejected.
bool document(const State &s, Check &c) {
    const Document &d = s.doc;
    const int kind = int(d.kind), phase = int(d.phase);
    return c(kind >= int(Doc::None) && kind <= int(Doc::Report), "document kind") &&
           c(phase >= int(Phase::Items) && phase <= int(Phase::Paying), "document phase") &&
           c(d.coo >= 0 && d.coo <= kMaxCounter && d.itemCount >= 0 && d.itemCount <= 9999,
             "document counters") &&
           c(inRange(d.live) && inRange(d.subDisc) && inRange(d.subSurch) && inRange(d.amount),
             "document amounts") &&
           c(payments(s, d.payments), "document payments") &&
           c(d.method >= 0 && d.method < kMethods && d.report >= 0 && d.report <= kReports &&
                 d.linkedCoo >= 0 && d.linkedCoo <= kMaxCounter,
             "document references") &&
           c(d.customerId.size() <= 30 && d.customerName.size() <= 40 && d.customerAddress.size() <= 80,
             "customer");
}

// Venda bruta as the partial totalizers account for it.
Wide accounted(const Totals &t) {
    // Adds every slot and the first two discount and cancellation entries. Surcharges are not
    // added. Each term is widened to Wide before it is added.
    Wide sum = 0;
    for (Cents v : t.slot)
        sum += v;
    for (int i = 0; i < 2; ++i)
        sum += Wide(t.disc[i]) + t.canc[i];
    return sum;
}

} // namespace

// Counters are held to the current width here (older is false). totals() runs first, so the
// balance sum only sees amounts already in range.
bool booksBalance(const State &s, std::string &why) {
    Check c{why};
    return c(totals(s.t), "a partial totalizer out of range") &&
           c(s.gt - s.gtDayStart == accounted(s.t), "venda bruta differs from the partial totalizers") &&
           c(counters(s.c, false), "a counter past its width");
}

bool withinFields(const State &s, std::string &why) {
    Check c{why};
    // Adds the non-fiscal discounts, the cancellations and each non-fiscal totalizer's day value.
    // Only upper bounds are tested against the field widths.
    Cents nf = s.t.nfDisc + s.t.nfCanc;
    for (const auto &n : s.nonFiscal)
        nf += n.day;
    bool payments = s.t.change <= kMaxDayPayments;
    for (const auto &m : s.methods)
        payments = payments && m.day <= kMaxDayPayments;
    return c(s.gt <= kMaxGrandTotal, "grand total past its field") &&
           c(s.gt - s.gtDayStart <= kMaxDay, "venda bruta past the day's fields") &&
           c(nf <= kMaxDay, "non-fiscal gross past the day's fields") &&
           c(payments, "payments of the day past their fields");
}

// For example, 20070730 gives y 2007, m 7, d 30. A year divisible by 100 is leap only if it is
// also divisible by 400, so 20000229 passes and 19000229 fails.
bool validDate(int32_t v) {
    const int y = v / 10000, m = v / 100 % 100, d = v % 100;
    if (y < 1900 || y > 2999 || m < 1 || m > 12 || d < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // m has already been limited to 1..12, so days[m - 1] stays in bounds.
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

bool validZ(const ZRecord &z, std::string &why) {
    Check c{why};
    Counters k;
    // The Z's counters are copied into a Counters so that counters() can be reused with older set.
    // crz must also be at least 1.
    k.coo = z.coo, k.ccf = z.ccf, k.crz = z.crz, k.cro = z.cro, k.gnf = z.gnf, k.grg = z.grg, k.cdc = z.cdc;
    k.cfc = z.cfc, k.nfc = z.nfc, k.cfd = z.cfd, k.ccdc = z.ccdc;
    // A Z record is history: it keeps the counters an older version let grow past their width.
    bool ok = c(counters(k, true) && z.crz >= 1, "Z counters") &&
              c(validDate(z.movementDate), "Z movement date") &&
              c(inRange(z.gt) && inRange(z.grossSale) && z.grossSale <= z.gt, "Z totals") &&
              c(totals(z.totals), "Z partial totalizers") &&
              c(z.grossSale == accounted(z.totals), "Z venda bruta differs from its totalizers");
    // Once ok is false, c is no longer called, so why keeps the first failure's name.
    for (int32_t p : z.ratePct)
        ok = ok && c(p >= 0 && p < 10000, "Z rates");
    for (size_t i = 0; i < z.con.size(); ++i)
        ok = ok && c(z.con[i] >= 0 && inRange(z.nf[i]), "Z non-fiscal totalizers");
    for (int32_t v : z.cer)
        ok = ok && c(v >= 0, "Z report counters");
    return ok;
}

bool validState(const State &s, const std::vector<Item> &its, std::string &why, bool olderLayout) {
    Check c{why};
    bool ok = c(counters(s.c, olderLayout), "counters") &&
              c(inRange(s.gt) && inRange(s.gtDayStart) && s.gtDayStart <= s.gt, "GT") &&
              c(totals(s.t), "a partial totalizer out of range") &&
              c(s.gt - s.gtDayStart == accounted(s.t), "venda bruta differs from the partial totalizers") &&
              c(s.movementDate == 0 || validDate(s.movementDate), "movement date") &&
              c(s.lastZDate == 0 || validDate(s.lastZDate), "date of the last Z");
    // A programmed rate needs a percentage strictly between 0 and 10000; an unprogrammed one must
    // have zero and no ISS flag.
    for (const auto &r : s.rates)
        ok = ok && c(r.programmed ? r.pct > 0 && r.pct < 10000 : r.pct == 0 && !r.iss, "rate table");
    ok = ok && c(named(s.methods, 16, olderLayout), "payment methods") &&
         c(named(s.nonFiscal, 19, olderLayout), "non-fiscal totalizers") &&
         c(named(s.reports, 30, olderLayout), "management reports");
    for (const auto &dpt : s.departments)
        ok = ok && c(dpt.size() <= 10, "departments");
    // document() runs before items() because items reads d.kind and d.itemCount, whose ranges
    // document has just checked.
    ok = ok && document(s, c) && items(s, its, c);
    ok = ok && c(s.recent.size() <= 20, "recent coupons");
    for (const auto &cc : s.recent) {
        bool slots = true;
        for (Cents v : cc.slot)
            slots = slots && inRange(v);
        ok = ok && c(cc.coo > 0 && cc.coo <= kMaxCounter && inRange(cc.total) && inRange(cc.change) &&
                         slots && payments(s, cc.payments),
                     "recent coupon");
    }
    ok =
        ok && c(s.lastLinkedMethod >= 0 && s.lastLinkedMethod < kMethods && inRange(s.lastLinkedAmount) &&
                    s.lastLinkedCoo >= 0 && s.lastLinkedCoo <= kMaxCounter && s.lastLinkedLines.size() <= 400,
                "last linked receipt");
    ok = ok && c(s.lastItem >= 0 && s.lastItem <= 9999, "last item");
    // validZ builds its own Check on the same string. why is still empty whenever ok is true, so a
    // Z failure records its own name there.
    if (ok && s.hasZ)
        ok = validZ(s.lastZ, why);
    // c.ok() also makes the result false when why arrived non-empty.
    return ok && c.ok();
}

} // namespace ecf
