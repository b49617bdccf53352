#include "emulator/ecf/Ecf.h"

#include <algorithm>
#include <cctype>

using printout::spread;
using printout::t;

namespace ecf {
namespace {

constexpr int32_t kMaxItems = 9999;
constexpr Cents kMaxAmount = 99999999999; // 999.999.999,99

bool sameText(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string upper(std::string v) {
    for (auto &c : v)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return v;
}

// "D"/"A" and "$"/"%" with a value: the adjustment in cents on base.
Err adjustment(const std::string &kind, const std::string &mode, const std::string &value, Cents base,
               bool truncate, bool &discount, Cents &amount) {
    const std::string k = upper(kind), m = upper(mode);
    if ((k != "D" && k != "A") || (m != "$" && m != "%"))
        return Err::InvalidParameter;
    discount = k == "D";
    const auto v = parseDecimal(value, 2);
    if (!v || *v <= 0)
        return Err::InvalidParameter;
    if (m == "%") {
        if (*v >= 10000 && discount)
            return Err::NegativeTotal;
        if (*v > 99999)
            return Err::InvalidParameter;
        amount = percentOf(base, *v, truncate);
        if (amount <= 0)
            return Err::InvalidParameter;
    } else {
        amount = *v;
    }
    if (discount && amount >= base)
        return Err::NegativeTotal;
    if (!discount && amount > kMaxAmount)
        return Err::AmountTooLarge;
    return Err::None;
}

} // namespace

void Ecf::begin(const DateTime &clock) {
    now = clock;
    fx = Effects{};
}

bool Ecf::zPending() const {
    return s.movementDate != 0 && s.movementDate < now.date();
}

int32_t Ecf::nextCoo() {
    s.c.coo = s.c.coo >= 999999 ? 1 : s.c.coo + 1;
    return s.c.coo;
}

Err Ecf::canOpen(bool sale) const {
    if (s.doc.kind != Doc::None)
        return Err::DocumentOpen;
    if (zPending())
        return Err::ZPending;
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

bool Ecf::customerFits(const std::string &id, const std::string &name, const std::string &address) {
    return id.size() <= 30 && name.size() <= 40 && address.size() <= 80;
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
    if (s.doc.kind == Doc::Coupon || (allowNonFiscal && s.doc.kind == Doc::NonFiscal))
        return s.doc.phase == Phase::Items ? Err::None : Err::OutOfSequence;
    return s.doc.kind == Doc::None ? (allowNonFiscal ? Err::NoDocumentOpen : Err::CouponNotOpen)
                                   : Err::OutOfSequence;
}

// ---- Fiscal coupon ------------------------------------------------------------------------

Err Ecf::openCoupon(const std::string &id, const std::string &name, const std::string &address) {
    if (!customerFits(id, name, address))
        return Err::InvalidParameter;
    if (Err e = canOpen(true); e != Err::None)
        return e;
    startDocument(Doc::Coupon, true);
    ++s.c.ccf;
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

Err Ecf::sellItem(const std::string &code, const std::string &desc, const std::string &rate,
                  const std::string &qtyType, const std::string &qtyText, int32_t decimals,
                  const std::string &unitText, const std::string &discType, const std::string &discText) {
    if (Err e = checkItemDoc(false); e != Err::None)
        return e;
    if (Err e = canAddItem(); e != Err::None)
        return e;
    if (code.size() > 14 || desc.empty() || desc.size() > 200)
        return Err::InvalidParameter;
    int slot = -1;
    const std::string r = upper(rate);
    if (r.size() == 2 && std::isdigit(static_cast<unsigned char>(r[0])) &&
        std::isdigit(static_cast<unsigned char>(r[1]))) {
        const int n = (r[0] - '0') * 10 + (r[1] - '0');
        if (n < 1 || n > kRates)
            return Err::InvalidParameter;
        if (!s.rates[n - 1].programmed)
            return Err::RateNotProgrammed;
        slot = n - 1;
    } else {
        static const char *const codes[] = {"FF", "II", "NN", "FS", "IS", "NS"};
        for (int i = 0; i < 6; ++i)
            if (r == codes[i])
                slot = kRates + i;
        if (slot < 0)
            return Err::InvalidParameter;
    }
    const std::string qt = upper(qtyType);
    if ((qt != "I" && qt != "F") || (decimals != 2 && decimals != 3))
        return Err::InvalidParameter;
    const auto qty = parseDecimal(qtyText, 3);
    const auto unit = parseDecimal(unitText, decimals);
    if (!qty || !unit || *qty <= 0 || *qty > 9999999 || *unit <= 0 || (qt == "I" && *qty % 1000))
        return Err::InvalidParameter;
    const int64_t unitMilli = decimals == 2 ? *unit * 10 : *unit;
    Item it;
    it.gross = itemValue(*qty, unitMilli, s.truncation);
    if (it.gross <= 0)
        return Err::InvalidParameter;
    if (it.gross > kMaxAmount || s.doc.live + it.gross > kMaxAmount)
        return Err::AmountTooLarge;
    if (!discText.empty()) {
        bool isDiscount = true;
        if (Err e = adjustment("D", discType, discText, it.gross, s.truncation, isDiscount, it.disc);
            e != Err::None)
            return e;
    }
    if (s.doc.itemCount >= kMaxItems)
        return Err::TableFull;
    it.n = ++s.doc.itemCount;
    it.code = code;
    it.desc = desc;
    it.slot = slot;
    it.qty = *qty;
    it.unit = unitMilli;
    s.doc.live += it.net();
    s.lastItem = it.n;
    fx.tapeCoo = s.doc.coo;
    print(itemNumber(it.n) + " " + (code.empty() ? "" : code + " ") + desc.substr(0, 200));
    const std::string unitShown =
        decimals == 2 ? money(unitMilli / 10) : money(unitMilli / 10) + std::to_string(unitMilli % 10);
    print(spread("    " + quantity(it.qty) + "UNx" + unitShown + " " + printout::slotLabel(s, slot),
                 money(it.gross)));
    if (it.disc)
        print(spread(t("    desconto sobre item"), "-" + money(it.disc)));
    items.push_back(std::move(it));
    fx.touchedItems.push_back(int32_t(items.size() - 1));
    return Err::None;
}

Err Ecf::cancelItem(const std::string &text, bool fiscal) {
    if (fiscal ? s.doc.kind != Doc::Coupon : s.doc.kind != Doc::NonFiscal)
        return s.doc.kind == Doc::None ? (fiscal ? Err::CouponNotOpen : Err::NoDocumentOpen)
                                       : Err::OutOfSequence;
    const auto n = parseCount(text);
    if (!n)
        return Err::InvalidParameter;
    if (s.doc.phase != Phase::Items)
        return Err::OutOfSequence;
    if (*n < 1 || *n > int64_t(items.size()))
        return Err::ItemNotFound;
    Item &it = items[size_t(*n - 1)];
    if (it.cancelled)
        return Err::ItemCancelled;
    const Cents value = it.net();
    s.doc.live -= value;
    it.cancelled = true;
    fx.tapeCoo = s.doc.coo;
    print(spread("cancelamento item " + itemNumber(it.n), "-" + money(value)));
    fx.touchedItems.push_back(int32_t(*n - 1));
    return Err::None;
}

Err Ecf::adjustItem(const std::string &text, const std::string &kind, const std::string &mode,
                    const std::string &value) {
    if (Err e = checkItemDoc(true); e != Err::None)
        return e;
    const auto n = parseCount(text);
    if (!n)
        return Err::InvalidParameter;
    if (*n < 1 || *n > int64_t(items.size()))
        return Err::ItemNotFound;
    Item &it = items[size_t(*n - 1)];
    if (it.cancelled)
        return Err::ItemCancelled;
    if (it.disc || it.surch)
        return Err::ItemAdjusted;
    bool discount = true;
    Cents amount = 0;
    if (Err e = adjustment(kind, mode, value, it.gross, s.truncation, discount, amount); e != Err::None)
        return e;
    if (!discount && s.doc.live + amount > kMaxAmount)
        return Err::AmountTooLarge;
    s.doc.live -= it.net();
    (discount ? it.disc : it.surch) = amount;
    s.doc.live += it.net();
    fx.tapeCoo = s.doc.coo;
    print(spread((discount ? t("desconto item ") : t("acréscimo item ")) + itemNumber(it.n),
                 (discount ? "-" : "+") + money(amount)));
    fx.touchedItems.push_back(int32_t(*n - 1));
    return Err::None;
}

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
    if (Err e = adjustment(kind, mode, value, d.live, s.truncation, discount, amount); e != Err::None)
        return e;
    // One discount and one surcharge at most, and never below a cent to pay.
    if (discount ? d.subDisc : d.subSurch)
        return Err::SubtotalAdjusted;
    if (discount && amount >= d.due())
        return Err::NegativeTotal;
    if (!discount && d.live + amount > kMaxAmount)
        return Err::AmountTooLarge;
    (discount ? d.subDisc : d.subSurch) = amount;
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
        return Err::InvalidParameter;
    if (d.kind != Doc::Coupon && d.kind != Doc::NonFiscal)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    if (d.phase == Phase::Paying)
        return Err::OutOfSequence;
    Cents &amount = k == "D" ? d.subDisc : d.subSurch;
    if (!amount)
        return Err::NoSubtotalAdjustment;
    if (k == "A" && d.subDisc >= d.live)
        return Err::NegativeTotal; // the discount alone would leave nothing to pay
    fx.tapeCoo = d.coo;
    print(spread(k == "D" ? t("cancelamento desconto subtotal") : t("cancelamento acréscimo subtotal"),
                 (k == "D" ? "+" : "-") + money(amount)));
    amount = 0;
    return Err::None;
}

namespace {
// A programmed entry of a table by its name, case-insensitive; -1 when none has it.
template <size_t N> int byName(const std::array<Named, N> &table, const std::string &text) {
    for (size_t i = 0; i < N; ++i)
        if (!table[i].name.empty() && sameText(table[i].name, text))
            return int(i);
    return -1;
}
} // namespace

int Ecf::methodIndex(const std::string &text) const {
    if (text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
        std::isdigit(static_cast<unsigned char>(text[1]))) {
        const int n = (text[0] - '0') * 10 + (text[1] - '0');
        return n >= 1 && n <= kMethods && !s.methods[n - 1].name.empty() ? n - 1 : -1;
    }
    return byName(s.methods, text);
}

int Ecf::nonFiscalIndex(const std::string &text) const {
    if (const auto n = parseCount(text))
        return *n >= 1 && *n <= kNonFiscal && !s.nonFiscal[size_t(*n - 1)].name.empty() ? int(*n - 1) : -1;
    return byName(s.nonFiscal, text);
}

Err Ecf::pay(const std::string &method, const std::string &amountText) {
    Document &d = s.doc;
    if (d.kind != Doc::Coupon && d.kind != Doc::NonFiscal)
        return d.kind == Doc::None ? Err::NoDocumentOpen : Err::OutOfSequence;
    const auto amount = parseDecimal(amountText, 2);
    if (!amount || *amount <= 0 || *amount > kMaxAmount || method.empty())
        return Err::InvalidParameter;
    if (d.due() <= 0)
        return Err::NoItems;
    if (d.phase == Phase::Paying && d.paid() >= d.due())
        return Err::OutOfSequence;
    const int m = methodIndex(method);
    if (m < 0)
        return Err::MethodNotProgrammed;
    fx.tapeCoo = d.coo;
    if (d.phase != Phase::Paying)
        print(spread("TOTAL R$", money(d.due())), true);
    d.phase = Phase::Paying;
    d.payments.push_back({m, *amount, 0});
    print(spread(s.methods[m].name, money(*amount)));
    return Err::None;
}

} // namespace ecf
