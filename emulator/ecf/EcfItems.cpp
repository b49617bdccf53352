// Items of a coupon or a non-fiscal receipt: sale, cancellation, discount and surcharge.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Printable.h"

#include <cctype>

using printout::spread;
using printout::t;

namespace ecf {

// Validates the operation and mode and computes the amount in cents from base, the value the
// adjustment applies to. The result goes back through discount and amount, and the same checks
// serve both item adjustments and a discount given at sale.
Err Ecf::adjustment(const std::string &kind, const std::string &mode, const std::string &value, Cents base,
                    bool item, bool &discount, Cents &amount) {
    const std::string k = upper(kind), m = upper(mode);
    if (k != "D" && k != "A")
        return badParameter("Operação: D (desconto) ou A (acréscimo)");
    if (m != "$" && m != "%")
        return badParameter("Tipo: $ (valor) ou % (percentual)");
    discount = k == "D";
    // A value beyond what is taken is refused with 29 naming its limit; one that is no number
    // (or none at all) with -2.
    const auto v = parseDecimal(value, 2);
    if (!v || *v <= 0)
        return badParameter(m == "%" ? "Percentual: maior que zero, até 2 decimais"
                                     : "Valor: maior que zero, até 2 decimais");
    if (m == "%") {
        // A discount of 100 % would leave nothing; a surcharge may pass it.
        if (discount && *v > 9999)
            return refuse(Err::AmountTooLarge, "Percentual de desconto: até 99,99");
        if (!discount && *v > 99999)
            return refuse(Err::AmountTooLarge, "Percentual de acréscimo: até 999,99");
        amount = percentOf(base, *v, s.truncation);
        // A percentage can come to zero cents. For example, 0,01 % of 10,00 is 0,001, which gives
        // no cent and is refused.
        if (amount <= 0)
            return badParameter("Percentual: dá menos de 0,01 sobre o valor");
    } else {
        amount = *v;
    }
    // A discount equal to the base is refused too, so a discounted value keeps at least one cent.
    if (discount && amount >= base)
        return Err::NegativeTotal;
    // An item's adjustment has 8 digits in the files, the subtotal's 11 as every amount.
    if (item && amount > kMaxItemAdjustment)
        return refuse(Err::AmountTooLarge,
                      discount ? "Desconto no item: até 999.999,99" : "Acréscimo no item: até 999.999,99");
    // A discount is already kept below the base, so only a surcharge needs the general ceiling.
    if (!discount && amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Acréscimo: até 999.999.999,99");
    return Err::None;
}

namespace {

constexpr int32_t kMaxItems = 9999;

// A tax rate code: the slot, or -1 for a malformed one, -2 for a rate not programmed.
int rateSlot(const State &s, const std::string &rate) {
    const std::string r = upper(rate);
    if (r.size() == 2 && std::isdigit(static_cast<unsigned char>(r[0])) &&
        std::isdigit(static_cast<unsigned char>(r[1]))) {
        const int n = (r[0] - '0') * 10 + (r[1] - '0');
        if (n < 1 || n > kRates)
            return -1;
        return s.rates[n - 1].programmed ? n - 1 : -2;
    }
    static const char *const codes[] = {"FF", "II", "NN", "FS", "IS", "NS"};
    for (int i = 0; i < 6; ++i)
        if (r == codes[i])
            return kRates + i;
    return -1;
}

} // namespace

Err Ecf::sellItem(const std::string &code, const std::string &desc, const std::string &rate,
                  const std::string &qtyType, const std::string &qtyText, int32_t decimals,
                  const std::string &unitText, const std::string &discType, const std::string &discText) {
    if (Err e = checkItemDoc(false); e != Err::None)
        return e;
    if (Err e = canAddItem(); e != Err::None)
        return e;
    if (code.size() > 14 || !printable(code))
        return badParameter("Código: até 14 caracteres imprimíveis");
    if (desc.empty() || desc.size() > 200 || !printable(desc))
        return badParameter("Descrição: de 1 a 200 caracteres imprimíveis");
    const int slot = rateSlot(s, rate);
    if (slot == -2)
        return Err::RateNotProgrammed;
    if (slot < 0)
        return badParameter("Alíquota: 01 a 16, FF, II, NN, FS, IS ou NS");
    const std::string qt = upper(qtyType);
    if (qt != "I" && qt != "F")
        return badParameter("Tipo da quantidade: I (inteira) ou F (fracionada)");
    if (decimals != 2 && decimals != 3)
        return badParameter("Casas decimais do valor unitário: 2 ou 3");
    const auto qty = parseDecimal(qtyText, 3);
    if (!qty || *qty <= 0)
        return badParameter("Quantidade: maior que zero, até 3 decimais");
    // The quantity has 7 digits in the files.
    if (*qty > kMaxQuantity)
        return refuse(Err::AmountTooLarge, "Quantidade: até 9.999,999");
    if (qt == "I" && *qty % 1000)
        return badParameter("Quantidade: sem decimais com o tipo I");
    const auto unit = parseDecimal(unitText, decimals);
    // Both decimal modes are brought to thousandths. With 2 decimals, "1,99" is 199, which becomes
    // 1990.
    const int64_t unitMilli = unit ? (decimals == 2 ? *unit * 10 : *unit) : 0;
    if (unitMilli <= 0)
        return badParameter(decimals == 2 ? "Valor unitário: de 0,01 a 999.999,99"
                                          : "Valor unitário: de 0,001 a 99.999,999");
    // The unit price has 8 digits in the files.
    if (unitMilli > (decimals == 2 ? kMaxUnit2 : kMaxUnit3))
        return refuse(Err::AmountTooLarge,
                      decimals == 2 ? "Valor unitário: até 999.999,99" : "Valor unitário: até 99.999,999");
    Item it;
    // The gross value in cents comes from quantity times unit price, both in thousandths, with
    // s.truncation choosing how the fraction of a cent is dropped.
    it.gross = itemValue(*qty, unitMilli, s.truncation);
    if (it.gross <= 0)
        return badParameter("Quantidade x valor unitário: ao menos 0,01");
    if (it.gross > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Valor do item: até 999.999.999,99");
    if (s.doc.live + it.gross > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Total do cupom: até 999.999.999,99");
    // A zero discount is no discount: many programs always pass one.
    if (!discText.empty() && parseDecimal(discText, 2) != 0) {
        bool isDiscount = true;
        if (Err e = adjustment("D", discType, discText, it.gross, true, isDiscount, it.disc); e != Err::None)
            return e;
    }
    if (Err e = canGrow(it.gross); e != Err::None)
        return e;
    if (s.doc.itemCount >= kMaxItems)
        return Err::TableFull;
    // The item number is taken only after every check passes, so a refused sale uses no number.
    it.n = ++s.doc.itemCount;
    it.code = code;
    it.desc = desc;
    it.slot = slot;
    it.qty = *qty;
    it.unit = unitMilli;
    // The live total grows by the value after the discount, while the gross total grows by the
    // full value.
    s.doc.live += it.net();
    s.doc.gross += it.gross;
    s.lastItem = it.n;
    fx.tapeCoo = s.doc.coo;
    print(itemNumber(it.n) + " " + (code.empty() ? "" : code + " ") + desc);
    // Three-decimal prices print the last digit after the cents. For example, 12345 thousandths
    // shows as money(1234) followed by "5".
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
    // fiscal chooses between cancelling in a coupon and cancelling in a non-fiscal receipt.
    if (fiscal ? s.doc.kind != Doc::Coupon : s.doc.kind != Doc::NonFiscal)
        return s.doc.kind == Doc::None ? (fiscal ? Err::CouponNotOpen : Err::NoDocumentOpen)
                                       : Err::OutOfSequence;
    const auto n = parseCount(text);
    if (!n)
        return badParameter("Número do item: 1 a 9999");
    if (s.doc.phase != Phase::Items)
        return Err::OutOfSequence;
    if (*n < 1 || *n > int64_t(items.size()))
        return Err::ItemNotFound;
    // Item n is stored at items[n - 1], because numbers are given in order from 1.
    Item &it = items[size_t(*n - 1)];
    if (it.cancelled)
        return Err::ItemCancelled;
    // What it was worth after its own discount and surcharge: those stay in their totalizers,
    // the rest goes to the cancellations when the document closes.
    const Cents value = it.net();
    // Only the net value leaves the live total; the cancelled item stays in items, marked as
    // cancelled.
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
        return badParameter("Número do item: 1 a 9999");
    if (*n < 1 || *n > int64_t(items.size()))
        return Err::ItemNotFound;
    Item &it = items[size_t(*n - 1)];
    if (it.cancelled)
        return Err::ItemCancelled;
    // An item takes one adjustment only, and a discount given at sale counts as one.
    if (it.disc || it.surch)
        return Err::ItemAdjusted;
    bool discount = true;
    Cents amount = 0;
    if (Err e = adjustment(kind, mode, value, it.gross, true, discount, amount); e != Err::None)
        return e;
    // The item after its surcharge has 14 digits in the files, as the coupon's total.
    if (!discount && it.net() + amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Valor do item: até 999.999.999,99");
    if (!discount && s.doc.live + amount > kMaxAmount)
        return refuse(Err::AmountTooLarge, "Total do cupom: até 999.999.999,99");
    // A discount cannot raise the total, so it asks canGrow for no growth.
    if (Err e = canGrow(discount ? 0 : amount); e != Err::None)
        return e;
    // The old net value is removed and the new one added, so the live total follows the change.
    s.doc.live -= it.net();
    (discount ? it.disc : it.surch) = amount;
    s.doc.live += it.net();
    // Only a surcharge adds to the gross total; a discount leaves it as it is.
    if (!discount)
        s.doc.gross += amount;
    fx.tapeCoo = s.doc.coo;
    print(spread((discount ? t("desconto item ") : t("acréscimo item ")) + itemNumber(it.n),
                 (discount ? "-" : "+") + money(amount)));
    fx.touchedItems.push_back(int32_t(*n - 1));
    return Err::None;
}

} // namespace ecf
