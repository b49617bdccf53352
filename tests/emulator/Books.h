#pragma once
// A printer with a few days of varied movement behind it, for the fiscal files: coupons with
// every kind of adjustment, cancellations, non-fiscal and linked receipts, reports, an X
// reading and a Z each day, and one day left open.
#include "emulator/model/State.h"
#include "tests/emulator/Printer.h"

#include <vector>

namespace emutest {

class BooksTest : public PrinterTest {
protected:
    void SetUp() override;
    // Tolvo.ini with the files' folder ("rfd") and the clock moved by `days` more days.
    void writeIni();
    void nextDay();
    // Three closed days and a fourth still open.
    void movement();
    // The Z records as the memory keeps them.
    std::vector<ecf::ZRecord> reductions();
    int day = 0; // days moved since the start (the 10th of this month)
};

char base36(int v);

} // namespace emutest
