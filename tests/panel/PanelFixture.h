#pragma once
// A virtual printer on a temporary memory (driven through the C API, as the console
// drives it) and the panel watching the same file through its own connection.
#include "emulator/memory/Settings.h"
#include "emulator/memory/Store.h"
#include "panel/Open.h"
#include "panel/PanelWindow.h"
#include "panel/PrinterWatch.h"
#include "panel/RollModel.h"
#include "tests/emulator/Printer.h"

#include <memory>

namespace paneltest {

class PanelTest : public emutest::PrinterTest {
protected:
    std::unique_ptr<panel::PrinterWatch> watch;
    std::unique_ptr<panel::PanelWindow> window;

    void SetUp() override {
        PrinterTest::SetUp();
        reopenWatch();
    }
    void reopenWatch() {
        window.reset();
        watch.reset();
        QString error;
        watch = panel::openWatch(memoryFile(), memory::iniHere(), error);
        ASSERT_TRUE(watch) << error.toStdString();
        watch->poll();
    }
    std::string memoryFile() const { return dir.path() + "/mem.sqlite"; }
    panel::RollModel &roll() { return watch->roll(); }
    void openWindow() {
        window = std::make_unique<panel::PanelWindow>(*watch, QString::fromStdString(memoryFile()));
        window->resize(520, 600);
        window->show();
    }
    // Another connection's view of the memory, as a second program would have it.
    std::unique_ptr<memory::Store> otherStore() {
        memory::Refusal refusal;
        std::string why;
        return memory::Store::open(memoryFile(), ecf::factoryState(), memory::Sync::Full, refusal, why);
    }
    int64_t tapeLast() {
        int64_t last = -1;
        EXPECT_TRUE(otherStore()->tapeLast(last));
        return last;
    }
};

} // namespace paneltest
