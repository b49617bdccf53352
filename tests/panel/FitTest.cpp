// The panel on a small screen: beside a 640-pixel console on 1024x768 it has about 370
// pixels and the screen's height less a title bar; its roll still shows 48 whole columns.
#include "emulator/printout/Paper.h"
#include "panel/RollView.h"
#include "tests/panel/PanelFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace paneltest {
namespace {

int paperColumns(const panel::RollView &roll) {
    QFont bold = roll.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(QString(printout::kWidth, 'M'));
}

TEST_F(PanelTest, FitsBesideTheConsoleOnA1024x768Screen) {
    openWindow();
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), 370);
    EXPECT_LE(least.height(), 768 - 30 - 40) << "a task bar and a title bar";
    // Where there is room, the paper at its own size, wider than at the least width.
    window->resize(window->sizeHint().width(), 700);
    QApplication::processEvents();
    const int roomy = paperColumns(*window->rolo);
    EXPECT_LE(roomy, window->rolo->viewport()->width());
    window->resize(least.width(), 700);
    QApplication::processEvents();
    EXPECT_LT(paperColumns(*window->rolo), roomy) << "a smaller font";
    EXPECT_LE(paperColumns(*window->rolo), window->rolo->viewport()->width()) << "48 columns in sight";
}

} // namespace
} // namespace paneltest
