// The console and its panel side by side: the frame each passes the other, and the console
// stepping aside where the screen has no room for both.
#include "desktop/Panel.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelBeside, FramesTravelAsText) {
    for (const QRect &r : {QRect(320, 190, 640, 420), QRect(-8, 0, 425, 800)})
        EXPECT_EQ(desktop::parseFrame(desktop::frameText(r)), r);
    for (const char *bad : {"", "1,2,3", "a,b,c,d", "1,2,3,4,5"})
        EXPECT_TRUE(desktop::parseFrame(bad).isEmpty()) << bad;
}

TEST(PanelBeside, TheConsoleStepsAsideOnlyWhenCovered) {
    const QRect screen(0, 0, 1280, 800);
    const QRect centred(320, 190, 640, 420);
    const struct {
        const char *name;
        QRect console, panel;
        int x; // where the console's frame goes
    } cases[] = {
        // The screen: the panel's roll does not fit beside a centred console.
        {"panel against the right edge over it: the console moves left", centred, QRect(855, 0, 425, 800),
         215},
        {"panel against the left edge over it: the console moves right", centred, QRect(0, 0, 425, 800), 425},
        {"panel beside it: the console stays", centred, QRect(960, 0, 300, 800), 320},
        {"no room at all: as far as the screen allows", QRect(100, 0, 1100, 420), QRect(855, 0, 425, 800), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint to = desktop::stepAside(screen, c.console, c.panel);
        EXPECT_EQ(to.x(), c.x);
        EXPECT_EQ(to.y(), c.console.y());
        const QRect moved(to, c.console.size());
        if (c.console.width() + c.panel.width() <= screen.width()) {
            EXPECT_FALSE(moved.intersects(c.panel)) << "the menus are in sight";
        }
    }
}

} // namespace
