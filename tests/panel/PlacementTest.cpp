// Where the panel opens: beside the console's window, never over its menus.
#include "panel/Open.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelPlacement, BesideTheConsoleWhereItFits) {
    const QRect screen(0, 0, 1280, 800);
    const struct {
        const char *name;
        QRect console;
        int width;
        int x; // where the panel's left edge goes
        bool clear = false;
    } cases[] = {
        {"centred on a wide screen: on its right", QRect(320, 190, 640, 420), 300, 960, true},
        {"too little room on the right: on its left", QRect(700, 190, 640, 420), 300, 400, true},
        {"room on neither side: the roomier side's edge", QRect(200, 0, 900, 420), 300, 0},
        {"room on neither side, more on the right", QRect(100, 0, 900, 420), 300, 980},
        {"no console: the right edge", QRect(), 300, 980},
        {"a console off the screen: the right edge", QRect(2000, 0, 640, 420), 300, 980},
        {"a panel wider than the screen", QRect(320, 190, 640, 420), 2000, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect p = panel::placeBeside(screen, c.console, c.width);
        EXPECT_EQ(p.left(), c.x);
        EXPECT_EQ(p.top(), 0);
        EXPECT_EQ(p.height(), 800);
        EXPECT_EQ(p.width(), std::min(c.width, 1280));
        if (c.clear) {
            EXPECT_FALSE(p.intersects(c.console)) << "it covers nothing of the console";
        }
    }
    const QRect offset(1280, 0, 1280, 800); // a second screen to the right
    EXPECT_EQ(panel::placeBeside(offset, QRect(1600, 190, 640, 420), 300).left(), 2240);
}

} // namespace
