// Tolvo.ini is looked at before every command and read again only when it may have changed:
// whatever way it changes, the next command sees it.
#include "tests/emulator/Printer.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace emutest {
namespace {

using IniChangesTest = PrinterTest;

TEST_F(IniChangesTest, EveryChangeIsSeenAtTheNextCommand) {
    auto paperLow = [&] {
        int32_t ack = 0, st1 = 0, st2 = 0;
        EXPECT_EQ(Tolvo_LeituraX(), Tolvo_LeituraX()); // two commands on the same look
        EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2), 1);
        return (st1 & 64) != 0;
    };
    auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); };
    settings("PoucoPapel=0\n");
    settle();
    EXPECT_FALSE(paperLow());   // the file's look is now trusted
    settings("PoucoPapel=1\n"); // the same size
    EXPECT_TRUE(paperLow());
    settings("PoucoPapel=0\n"); // again, at once: perhaps the same file times too
    EXPECT_FALSE(paperLow());
    settle();
    dir.write("novo.ini",
              "[Sistema]\nPorta=EMULADOR\n[Emulador]\nMemoria=mem.sqlite\nAjusteRelogio=0\nPoucoPapel=1\n");
    std::filesystem::rename("novo.ini", "Tolvo.ini"); // another file in its place, the same size
    EXPECT_TRUE(paperLow());
    settle();
    std::filesystem::remove("Tolvo.ini");
    EXPECT_FALSE(paperLow());
}

} // namespace
} // namespace emutest
