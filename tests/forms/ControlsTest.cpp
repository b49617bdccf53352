// The platform's progress bar and what stays readable while a dialog is disabled.
#include "forms/Controls.h"

#include <QCoreApplication>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

QImage shot(QWidget &w) {
    return w.grab().toImage();
}

// A stage with nothing to count shows an empty bar, as the platform's bar does, and no bar
// writes a percentage.
TEST(ProgressBarTest, ZeroRangeIsAnEmptyBarWithoutText) {
    forms::ProgressBar empty(nullptr), zero(nullptr), half(nullptr), halfWithText(nullptr);
    for (QProgressBar *b : {&empty, &zero, &half, &halfWithText})
        b->resize(200, 20);
    empty.setRange(0, 100);
    empty.setValue(0);
    zero.setRange(0, 0);
    zero.setValue(7);
    EXPECT_EQ(shot(zero), shot(empty)) << "not Qt's busy animation";
    QCoreApplication::processEvents();
    EXPECT_EQ(shot(zero), shot(empty)) << "and it does not move later either";

    half.setRange(0, 100);
    half.setValue(50);
    halfWithText.setRange(0, 100);
    halfWithText.setValue(50);
    halfWithText.setTextVisible(true);
    EXPECT_FALSE(half.isTextVisible());
    EXPECT_NE(shot(half), shot(halfWithText)) << "the percentage would show";
    EXPECT_NE(shot(half), shot(empty));
}

// What reports a run looks the same while the dialog around it is disabled.
TEST(ProgressBarTest, ReadableWhenDisabled) {
    QWidget dialog;
    auto *bar = new forms::ProgressBar(&dialog);
    auto *log = new QListWidget(&dialog);
    bar->setGeometry(0, 0, 200, 20);
    log->setGeometry(0, 30, 200, 100);
    bar->setValue(40);
    log->addItems({"-> Iniciando", "  <- feito"});
    log->setCurrentRow(1);
    forms::readableWhenDisabled(bar);
    forms::readableWhenDisabled(log);
    const QImage barBefore = shot(*bar), logBefore = shot(*log);
    dialog.setEnabled(false);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(shot(*bar), barBefore);
    EXPECT_EQ(shot(*log), logBefore);
}

} // namespace
