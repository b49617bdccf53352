// An item cancelled after its own discount is booked as its paper line and its E15 say, the
// same way as when the whole coupon is cancelled: Can-T takes what it was worth, DT keeps
// the discount.
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <filesystem>
#include <map>

namespace emutest {
namespace {

namespace fs = std::filesystem;

using CancellationTest = BooksTest;

void discountedItem() {
    ASSERT_EQ(Tolvo_VendeItem("9", "ITEM", "01", "I", "1", 2, "10,00", "$", "1,00"), 1);
}

TEST_F(CancellationTest, ItemAndWholeCouponBookTheSame) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    discountedItem();
    ASSERT_EQ(Tolvo_VendeItem("8", "OUTRO", "01", "I", "1", 2, "5,00", "", ""), 1);
    ASSERT_EQ(Tolvo_CancelaItemGenerico("1"), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    discountedItem();
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);

    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    ASSERT_EQ(Tolvo_FormatoDadosMFD("mfd.txt", "texto.txt", "0", "0", "", "", ""), 1);
    EXPECT_NE(dir.read("texto.txt").find("cancelamento item 001                      -9,00\n"),
              std::string::npos)
        << dir.read("texto.txt");

    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1);
    std::string file;
    for (const auto &e : fs::directory_iterator("rfd"))
        if (e.path().filename().string().rfind("TLV", 0) == 0)
            file = e.path().string();
    const auto r = checker::checkRfd(file, pemFile());
    for (const auto &e : r.errors)
        ADD_FAILURE() << e;
    std::map<std::string, int64_t> e13;
    for (const auto *t : r.of("E13"))
        e13[t->text("totalizador")] = t->num("valor");
    EXPECT_EQ(e13["Can-T"], 900 + 900);
    EXPECT_EQ(e13["DT"], 100 + 100);
    EXPECT_EQ(e13["01T1800"], 500);
    const auto items = r.of("E15");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->text("cancelado"), "S");
    EXPECT_EQ(items[0]->num("valorCancelado"), 900);
    EXPECT_EQ(items[0]->num("desconto"), 100);
    EXPECT_EQ(items[0]->num("liquido"), 900);
    EXPECT_EQ(r.of("E14")[1]->text("cancelado"), "S");
}

} // namespace
} // namespace emutest
