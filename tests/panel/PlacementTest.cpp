// Where the panel opens: beside the console's window, never over its menus.
#include "desktop/Panel.h"
#include "panel/Open.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelPlacement, BesideTheConsoleWhereItFits) {
    const QRect screen(0, 0, 1280, 800);
    const struct {
        const char *name;
        QRect console;
        int width, minimum;
        int x, w; // where the panel's frame goes, and how wide
        bool clear = false;
    } cases[] = {
        {"centred on a wide screen: on its right", QRect(320, 190, 640, 420), 300, 250, 960, 300, true},
        {"too little room on the right: on its left", QRect(700, 190, 640, 420), 300, 250, 400, 300, true},
        {"room on neither side: the roomier side's edge", QRect(200, 0, 900, 420), 300, 250, 0, 300},
        {"room on neither side, more on the right", QRect(100, 0, 900, 420), 300, 250, 980, 300},
        {"no room for both at full width: narrower, down to its minimum", QRect(100, 0, 1000, 420), 300, 250,
         1000, 280},
        {"not even at its minimum: the minimum", QRect(50, 0, 1100, 420), 300, 250, 1030, 250},
        {"no console: the right edge", QRect(), 300, 250, 980, 300},
        {"a console off the screen: the right edge", QRect(2000, 0, 640, 420), 300, 250, 980, 300},
        {"a panel wider than the screen: what leaves room for the console", QRect(320, 190, 640, 420), 2000,
         250, 640, 640},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect p = panel::placeBeside(screen, c.console, c.width, c.minimum);
        EXPECT_EQ(p.left(), c.x);
        EXPECT_EQ(p.width(), c.w);
        EXPECT_EQ(p.top(), 0);
        EXPECT_EQ(p.height(), 800);
        if (c.clear) {
            EXPECT_FALSE(p.intersects(c.console)) << "it covers nothing of the console";
        }
    }
    const QRect offset(1280, 0, 1280, 800); // a second screen to the right
    EXPECT_EQ(panel::placeBeside(offset, QRect(1600, 190, 640, 420), 300, 250).left(), 2240);
}

// The whole dance on the screens an operator has, from 1024x768 up: the console centred in
// its frame, the panel placed beside it frame and all, the console stepping aside.
TEST(PanelPlacement, SideBySideOnEveryScreenFrom1024x768) {
    // A console of 640x420 inside a window manager's frame; a panel that prefers 425 pixels and
    // needs 370 for its 48 columns (frames included).
    const QSize console(646, 449);
    const int preferred = 425, minimum = 370;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QRect screen(QPoint(0, 0), size - QSize(0, 30)); // a task bar along the bottom
        const QRect centred(screen.center() - QRect(QPoint(), console).center(), console);
        const QRect panel = panel::placeBeside(screen, centred, preferred, minimum);
        const QRect moved(desktop::stepAside(screen, centred, panel), console);
        EXPECT_TRUE(screen.contains(panel)) << "the panel's frame is on the screen, its last line too";
        EXPECT_EQ(panel.height(), screen.height());
        EXPECT_GE(panel.width(), minimum);
        EXPECT_TRUE(screen.contains(moved)) << "the console is on the screen";
        EXPECT_FALSE(moved.intersects(panel)) << "neither covers the other";
    }
}

} // namespace
