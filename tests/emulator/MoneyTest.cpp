// Where every cent of a document goes: subtotal discounts and surcharges shared out over
// the items, each totalizer and the grand total after closing, and the books balancing.
#include "tests/emulator/Printer.h"

#include <map>
#include <vector>

namespace emutest {
namespace {

// One item or receipt entry as the test sends it. Quantity and adjustment have defaults, so most
// cases give only the rate and the unit price, both as decimal-comma texts.
struct Sale {
    const char *rate; // tax rate code, or the non-fiscal totalizer in a receipt
    const char *unit;
    const char *qty = "1";
    // The first character becomes the adjustment's kind and the rest its value, always in
    // currency: "D1,00" on the second sale sends item "2", kind "D", type "$" and value "1,00".
    const char *adjust = ""; // item adjustment: "D" or "A" followed by the amount
};

// One scenario and every totalizer it must leave after closing. All amounts are in cents, so 1100
// means 11,00.
struct Case {
    const char *name;
    bool receipt; // a non-fiscal receipt instead of a coupon
    std::vector<Sale> sales;
    // Numbers count from 1 in the order of the sales. Each listed item is cancelled after all
    // sales and before the subtotal adjustments.
    std::vector<int> cancelled;   // item numbers cancelled before the subtotal
    const char *disc, *surch;     // subtotal discount and surcharge: "$1,00", "%10" or ""
    // Tax slots not in the map must read zero after closing, and so must the non-fiscal
    // totalizers. Key 100 is the first non-fiscal totalizer and 101 the second.
    std::map<int, int64_t> slots; // partial totalizer index (0-21, or 100+ non-fiscal) -> cents
    // In order these are DT, DS, AT, AS, Can-T and Can-S, then the grand total. A receipt expects
    // all of them to be zero.
    int64_t discIcms, discIss, surchIcms, surchIss, cancIcms, cancIss, grandTotal;
    // The non-fiscal DO, AO and Can-O. Only the receipt cases set them; coupon cases keep the
    // default zero.
    int64_t nfDisc = 0, nfSurch = 0, nfCanc = 0;
};

// The partial totalizers: 22 tax slots, DT, DS, AT, AS, Can-T, then 15 non-fiscal
// totalizers, then DO, AO, Can-O, Can-S.
struct Totals {
    explicit Totals(const std::string &t) : text(t) {}
    // Reads the 14-digit field that starts at the 1-based position from, hence the from - 1:
    // at(617) takes characters 617 to 630.
    int64_t at(size_t from) const { return std::stoll(text.substr(from - 1, 14)); }
    // Tax slots sit every 15 characters, so slot(0) starts at position 1 and slot(22), DT, starts
    // at 331.
    int64_t slot(int k) const { return at(15 * size_t(k) + 1); }
    // The non-fiscal totalizers follow from position 406 at their own stride, so nonFiscal(1)
    // starts at 420.
    int64_t nonFiscal(int k) const { return at(406 + 14 * size_t(k)); }
    std::string text;
};

// gtest calls this to show a parameter, so a failure names its case instead of printing the
// struct's bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class MoneyTest : public PrinterTest, public ::testing::WithParamInterface<Case> {};

// An empty text sends nothing. Otherwise its first character is the type and the rest the value,
// so "%10" with kind "A" asks for a 10% surcharge on the subtotal.
void subtotal(const char *kind, const char *adj) {
    if (!*adj)
        return;
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD(kind, std::string(adj, 1).c_str(), adj + 1), 1)
        << kind << adj;
}

TEST_P(MoneyTest, TotalizersAndGrandTotal) {
    const Case &c = GetParam();
    // Rate 02 must be ISSQN before any sale. The cases use "02" to reach tax slot 1 and the DS and
    // AS totalizers.
    ASSERT_EQ(Tolvo_ProgramaAliquota("5,00", 1), 1); // rate 02: ISSQN 5,00%
    ASSERT_EQ(c.receipt ? Tolvo_AbreRecebimentoNaoFiscalMFD("", "", "") : Tolvo_AbreCupom(nullptr), 1);
    // n follows the printer's item numbering from 1. Each item adjustment therefore names the item
    // just sold, and a failure shows which sale it was.
    int n = 0;
    for (const auto &s : c.sales) {
        ++n;
        if (c.receipt)
            ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD(s.rate, s.unit), 1) << n;
        else
            ASSERT_EQ(Tolvo_VendeItem("1", "ITEM", s.rate, "F", s.qty, 2, s.unit, "", ""), 1) << n;
        if (*s.adjust) {
            ASSERT_EQ(Tolvo_AcrescimoDescontoItemMFD(std::to_string(n).c_str(),
                                                     std::string(s.adjust, 1).c_str(), "$", s.adjust + 1),
                      1)
                << n;
        }
    }
    // Cancelling here, before the subtotal, gives a cancelled item no weight when the subtotal
    // discount or surcharge is shared out. In "cancelled item takes no share" the whole 1,00 falls
    // on the FF item, leaving it 200.
    for (int item : c.cancelled)
        ASSERT_EQ(c.receipt ? Tolvo_CancelaItemNaoFiscalMFD(std::to_string(item).c_str())
                            : Tolvo_CancelaItemGenerico(std::to_string(item).c_str()),
                  1);
    // The discount goes first, then the surcharge. Each is shared over the items in proportion to
    // their worth, and the rest goes to the largest remainders.
    subtotal("D", c.disc);
    subtotal("A", c.surch);
    // Closing moves the document into the totalizers and the grand total. Everything below reads
    // them only after this call.
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);

    const Totals t(query(Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS));
    // Every one of the 22 tax slots is checked, not only those a case lists, so a cent landing in
    // the wrong slot also fails.
    for (int k = 0; k < 22; ++k) {
        const auto want = c.slots.find(k);
        EXPECT_EQ(t.slot(k), want == c.slots.end() ? 0 : want->second) << "tax slot " << k;
    }
    for (int k = 0; k < 15; ++k) {
        const auto want = c.slots.find(100 + k);
        EXPECT_EQ(t.nonFiscal(k), want == c.slots.end() ? 0 : want->second) << "non-fiscal " << k + 1;
    }
    // Slots 22 to 26 are DT, DS, AT, AS and Can-T, read at the same 15-character stride as the tax
    // slots.
    EXPECT_EQ(t.slot(22), c.discIcms);
    EXPECT_EQ(t.slot(23), c.discIss);
    EXPECT_EQ(t.slot(24), c.surchIcms);
    EXPECT_EQ(t.slot(25), c.surchIss);
    EXPECT_EQ(t.slot(26), c.cancIcms);
    // DO, AO, Can-O and Can-S come after the non-fiscal totalizers, 15 characters apart starting
    // at 617.
    EXPECT_EQ(t.at(617), c.nfDisc);
    EXPECT_EQ(t.at(632), c.nfSurch);
    EXPECT_EQ(t.at(647), c.nfCanc);
    EXPECT_EQ(t.at(662), c.cancIss);
    const int64_t gt = number(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL);
    EXPECT_EQ(gt, c.grandTotal);
    // venda bruta = partial totalizers (surcharges inside) + discounts + cancellations
    int64_t accounted = t.slot(22) + t.slot(23) + t.slot(26) + t.at(662);
    for (int k = 0; k < 22; ++k)
        accounted += t.slot(k);
    EXPECT_EQ(gt, accounted);
}

// These are the tax slots of the rates "FF", "II" and "FS" as the cases below use them.
constexpr int kF = 16, kI = 17, kFS = 19;

// Fields go in Case's order, and only receipt cases write out the three non-fiscal fields. In
// "item and subtotal adjustments together", the 1,45 discount and the 1,45 surcharge each split 90
// and 55 over 9,00 and 5,50, so they cancel out. That makes DT 100 + 145 = 245, AT 50 + 145 = 195,
// and the grand total 900 + 550 + 245 = 1695.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTest,
    ::testing::Values(Case{"discount and surcharge kept apart",
                           false,
                           {{"01", "10,00"}},
                           {},
                           "$1,00",
                           "$1,00",
                           {{0, 1000}},
                           100,
                           0,
                           100,
                           0,
                           0,
                           0,
                           1100},
                      // shares 50, 49 and 1: the rest goes to the largest remainders, never below zero
                      Case{"rounding rest over two rates",
                           false,
                           {{"01", "0,50"}, {"01", "0,50"}, {"FF", "0,01"}},
                           {},
                           "$1,00",
                           "",
                           {{0, 1}, {kF, 0}},
                           100,
                           0,
                           0,
                           0,
                           0,
                           0,
                           101},
                      // unit prices have 8 digits in the files: large items come of large quantities
                      Case{"largest amounts without overflow",
                           false,
                           {{"01", "400000,00", "1000"}, {"01", "500000,00", "1000"}},
                           {},
                           "$100000000,00",
                           "",
                           {{0, 80000000000}},
                           10000000000,
                           0,
                           0,
                           0,
                           0,
                           0,
                           90000000000},
                      Case{"largest item and surcharge",
                           false,
                           {{"01", "999999,99", "1000"}},
                           {},
                           "",
                           "$9,99",
                           {{0, 99999999999}},
                           0,
                           0,
                           999,
                           0,
                           0,
                           0,
                           99999999999},
                      Case{"percent discount over ICMS and ISSQN",
                           false,
                           {{"01", "1,00"}, {"02", "1,00"}, {"FF", "1,00"}},
                           {},
                           "%10",
                           "",
                           {{0, 90}, {1, 90}, {kF, 90}},
                           20,
                           10,
                           0,
                           0,
                           0,
                           0,
                           300},
                      // 10% of 0,99 rounds to 0,10: shares 4, 3, 3
                      Case{"percent surcharge with a rest",
                           false,
                           {{"01", "0,33"}, {"01", "0,33"}, {"01", "0,33"}},
                           {},
                           "",
                           "%10",
                           {{0, 109}},
                           0,
                           0,
                           10,
                           0,
                           0,
                           0,
                           109},
                      Case{"cancelled item takes no share",
                           false,
                           {{"01", "2,00"}, {"FF", "3,00"}},
                           {1},
                           "$1,00",
                           "",
                           {{kF, 200}},
                           100,
                           0,
                           0,
                           0,
                           200,
                           0,
                           500},
                      Case{"item and subtotal adjustments together",
                           false,
                           {{"01", "10,00", "1", "D1,00"}, {"II", "5,00", "1", "A0,50"}},
                           {},
                           "$1,45",
                           "$1,45",
                           {{0, 900}, {kI, 550}},
                           245,
                           0,
                           195,
                           0,
                           0,
                           0,
                           1695},
                      Case{"ISSQN discount on its own totalizer",
                           false,
                           {{"02", "1,00"}, {"FS", "3,00"}},
                           {},
                           "$1,00",
                           "",
                           {{1, 75}, {kFS, 225}},
                           0,
                           100,
                           0,
                           0,
                           0,
                           0,
                           400},
                      Case{"fractional quantities",
                           false,
                           {{"01", "1,99", "0,333"}, {"FF", "0,07", "3"}},
                           {},
                           "$0,03",
                           "$0,05",
                           {{0, 68}, {kF, 21}},
                           3,
                           0,
                           5,
                           0,
                           0,
                           0,
                           92},
                      Case{"receipt: discount and surcharge over two totalizers",
                           true,
                           {{"01", "10,00"}, {"02", "5,00"}},
                           {},
                           "$1,50",
                           "$3,00",
                           {{100, 1100}, {101, 550}},
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           150,
                           300,
                           0},
                      Case{"receipt: cancelled entry",
                           true,
                           {{"Sangria", "1,00"}, {"suprimento", "2,00"}},
                           {1},
                           "$0,50",
                           "",
                           {{101, 150}},
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           50,
                           0,
                           100},
                      // As its paper line says: cancelled at what it was worth after its own
                      // discount, which stays in DT (as when the whole coupon is cancelled).
                      Case{"cancelled item after its discount",
                           false,
                           {{"01", "10,00", "1", "D1,00"}, {"01", "5,00"}},
                           {1},
                           "",
                           "",
                           {{0, 500}},
                           100,
                           0,
                           0,
                           0,
                           900,
                           0,
                           1500},
                      Case{"cancelled item after its surcharge",
                           false,
                           {{"02", "10,00", "1", "A1,00"}, {"01", "5,00"}},
                           {1},
                           "",
                           "",
                           {{0, 500}},
                           0,
                           0,
                           0,
                           100,
                           0,
                           1100,
                           1600},
                      Case{"receipt: cancelled entry after its discount",
                           true,
                           {{"01", "10,00", "1", "D1,00"}, {"02", "5,00"}},
                           {1},
                           "",
                           "",
                           {{101, 500}},
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           100,
                           0,
                           900}));

} // namespace
} // namespace emutest
