// The paper roll: what the printer printed, as it printed it, however long the tape.
#include "base/Cp1252.h"
#include "panel/Receipt.h"
#include "panel/RollView.h"
#include "tests/panel/PanelFixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <sqlite3.h>

namespace paneltest {
namespace {

using Roll = panel::RollModel;

std::vector<memory::TapeLine> storedLines(memory::Store &s, int32_t coo) {
    std::vector<memory::TapeLine> out;
    EXPECT_TRUE(s.tapeByCoo(coo, coo, out));
    return out;
}

// A coupon issued through the C API reaches the model with the poll that follows its
// commit, line for line, bold where the paper is bold, torn off from the coupon before.
TEST_F(PanelTest, CouponReachesTheRollWithItsBoldLinesAndTearMark) {
    sellCoupon();
    ASSERT_TRUE(watch->poll());
    const int first = roll().rowCount();
    ASSERT_GT(first, 0);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    const std::string bread = base::utf8ToCp1252("PÃO FRANCÊS");
    ASSERT_EQ(Tolvo_VendeItem("1", bread.c_str(), "01", "I", "2", 2, "0,50", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_TRUE(watch->poll());
    EXPECT_FALSE(watch->poll()) << "nothing committed, nothing read";

    ASSERT_EQ(roll().rowCount(), tapeLast());
    EXPECT_EQ(roll().fetches(), 0) << "the new lines come with the poll, not by reading the tape";
    const int32_t coo = roll().index(first).data(Roll::CooRole).toInt();
    const auto lines = storedLines(*otherStore(), coo);
    ASSERT_EQ(int(lines.size()), roll().rowCount() - first) << "the coupon is the end of the roll";
    bool anyBold = false, item = false;
    for (int r = first; r < roll().rowCount(); ++r) {
        const QModelIndex i = roll().index(r);
        const auto &l = lines[size_t(r - first)];
        SCOPED_TRACE(l.text);
        EXPECT_EQ(i.data().toString().toStdString(), base::cp1252ToUtf8(l.text));
        EXPECT_EQ(i.data(Roll::BoldRole).toBool(), l.bold);
        EXPECT_EQ(i.data(Roll::TearRole).toBool(), r == first);
        anyBold = anyBold || l.bold;
        item = item || i.data().toString().contains("PÃO FRANCÊS");
    }
    EXPECT_TRUE(anyBold);
    EXPECT_TRUE(item) << "cp1252 text shown as Unicode";
    EXPECT_FALSE(roll().index(0).data(Roll::TearRole).toBool()) << "nothing torn above the first line";
    EXPECT_EQ(roll().documentAt(first + 2), std::make_pair(first, roll().rowCount() - 1));
    EXPECT_EQ(roll().documentAt(first - 1).second, first - 1);
}

// The view keeps the newest line in sight while the user is at the bottom, stays where the
// user scrolled up to, and follows again once they return to the bottom.
TEST_F(PanelTest, RollFollowsTheBottomUnlessTheUserScrolledUp) {
    openWindow();
    auto *bar = window->rolo->verticalScrollBar();
    auto lastVisible = [&] {
        QApplication::processEvents();
        const auto *vp = window->rolo->viewport();
        return window->rolo->indexAt(QPoint(vp->width() / 2, vp->height() - 2)).row();
    };
    for (int i = 0; i < 4; ++i)
        sellCoupon();
    watch->poll();
    ASSERT_GT(bar->maximum(), 0) << "the window must be shorter than the roll";
    EXPECT_EQ(lastVisible(), roll().rowCount() - 1);

    bar->setValue(0);
    sellCoupon();
    watch->poll();
    EXPECT_EQ(bar->value(), 0) << "an older line the user reads stays in place";
    EXPECT_FALSE(window->rolo->following());

    bar->setValue(bar->maximum());
    sellCoupon();
    watch->poll();
    EXPECT_EQ(lastVisible(), roll().rowCount() - 1);
}

// A tape of a million lines opens at its end after reading a few blocks, and any part of it
// is there when scrolled to, the model keeping a bounded number of blocks.
TEST_F(PanelTest, MillionLineTapeOpensAtItsEnd) {
    constexpr int64_t kLines = 1'000'000;
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(memoryFile().c_str(), &db), SQLITE_OK);
        // Documents of ten lines, the first of each bold.
        const char *fill =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "INSERT INTO tape(id, coo, at, bold, line) SELECT i, (i - 1) / 10 + 1, "
            "'2026-12-14 08:00:00', (i - 1) % 10 = 0, printf('LINHA %07d', i) FROM n";
        EXPECT_EQ(sqlite3_exec(db, fill, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    reopenWatch(); // a panel started on the long tape
    openWindow();
    QApplication::processEvents();
    ASSERT_EQ(roll().rowCount(), kLines);
    const auto *vp = window->rolo->viewport();
    const QModelIndex bottom = window->rolo->indexAt(QPoint(vp->width() / 2, vp->height() - 2));
    EXPECT_EQ(bottom.row(), kLines - 1);
    EXPECT_EQ(bottom.data().toString(), "LINHA 1000000");
    EXPECT_LE(roll().fetches(), 2);

    const QModelIndex middle = roll().index(500'000); // id 500001: first of document 50001
    EXPECT_EQ(middle.data().toString(), "LINHA 0500001");
    EXPECT_TRUE(middle.data(Roll::BoldRole).toBool());
    EXPECT_TRUE(middle.data(Roll::TearRole).toBool());
    EXPECT_FALSE(roll().index(500'001).data(Roll::TearRole).toBool());
    for (int r = 0; r < kLines; r += 997) // far more blocks than the model keeps
        ASSERT_EQ(roll().index(r).data().toString(), QString("LINHA %1").arg(r + 1, 7, 10, QChar('0')));
    EXPECT_EQ(roll().index(kLines - 1).data().toString(), "LINHA 1000000");
}

// The selected document, and only it, is written as the paper shows it.
TEST_F(PanelTest, SelectedDocumentIsSavedAsPng) {
    sellCoupon();
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    for (const char *code : {"1", "2", "3"})
        ASSERT_EQ(Tolvo_VendeItem(code, "LEITE", "01", "I", "1", 2, "3,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    sellCoupon();
    openWindow();
    watch->poll();
    const QString png = QString::fromStdString(dir.path() + "/cupom.png");

    EXPECT_FALSE(window->saveSelected(png)) << "nothing selected";
    EXPECT_FALSE(QFile::exists(png));

    const auto [first, last] = roll().documentAt(roll().rowCount() - 1);
    const int middleRow = first - 3; // a line of the three-item coupon
    window->rolo->setCurrentIndex(roll().index(middleRow));
    const auto selected = window->rolo->selectedDocument();
    EXPECT_EQ(selected, roll().documentAt(middleRow));
    EXPECT_EQ(selected.second, first - 1);
    ASSERT_TRUE(window->saveSelected(png));
    const int32_t coo = roll().index(middleRow).data(Roll::CooRole).toInt();
    const QImage saved(png), expected = panel::receiptImage(storedLines(*otherStore(), coo));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected);

    EXPECT_FALSE(window->saveSelected(QString::fromStdString(dir.path() + "/no/such/folder/x.png")));
}

} // namespace
} // namespace paneltest
