#pragma once
// The exit buttons of a set of dialogs: each closes its dialog and sends nothing.
#include "tests/dialogs/coupon/DialogCases.h"

namespace dialogtest {

struct ExitCase {
    Factory make;
    const char *button;
};

inline void expectExitsOnly(std::initializer_list<ExitCase> cases, fake::FakeTolvo &lib,
                            testsupport::BoxRecorder &boxes) {
    for (const auto &c : cases) {
        auto d = c.make();
        SCOPED_TRACE(d->metaObject()->className());
        d->show();
        lib.clear();
        boxes.clear();
        auto *b = d->findChild<QAbstractButton *>(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        b->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(lib.calls.empty());
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

} // namespace dialogtest
