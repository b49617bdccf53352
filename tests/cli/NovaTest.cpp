// tolvo nova: a new printer only when asked plainly and when no program has the memory open;
// the old memory kept whole beside it.
#include "emulator/memory/Store.h"
#include "tests/cli/CliFixture.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> keptMemories() {
    std::vector<std::string> kept;
    for (const auto &e : fs::directory_iterator("."))
        if (const std::string name = e.path().filename().string();
            name.rfind("mem-", 0) == 0 && name.size() > 7 && name.substr(name.size() - 7) == ".sqlite")
            kept.push_back(fs::absolute(e.path()).lexically_normal().string());
    return kept;
}

TEST_F(CliTest, NovaRefusesWithoutSimAndWhileAProgramHoldsTheMemory) {
    sellCoupon();
    const std::string before = serial();
    Result r = tolvo({"nova"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(has(r.err, "confirme com \"tolvo nova --sim\"")) << r.err;

    // This process has the port open.
    r = tolvo({"nova", "--sim"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(has(r.err, "está aberta por outro programa (a porta de um programa, o painel ou um tolvo "
                           "papel --seguir); feche-o"))
        << r.err;

    // A program that only watches it (the panel, tolvo itself following the paper) holds it too.
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    {
        memory::Refusal refusal;
        std::string why;
        auto panel = memory::Store::open(memoryFile(), ecf::factoryState(), memory::Sync::Full, refusal, why);
        ASSERT_TRUE(panel) << why;
        r = tolvo({"nova", "--sim"});
        EXPECT_EQ(r.exit, 1);
        EXPECT_TRUE(has(r.err, "está aberta por outro programa")) << r.err;
    }
    {
        Running follow({"papel", "--seguir"});
        ASSERT_TRUE(follow.waitFor("\n", 20));
        r = tolvo({"nova", "--sim"});
        EXPECT_EQ(r.exit, 1);
        EXPECT_TRUE(has(r.err, "está aberta por outro programa")) << r.err;
    }
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    EXPECT_EQ(serial(), before);
    EXPECT_EQ(number(Tolvo_NumeroCupom, 6), 1);
    EXPECT_TRUE(keptMemories().empty());
}

TEST_F(CliTest, NovaKeepsTheOldMemoryBesideTheNewPrinter) {
    sellCoupon();
    ASSERT_EQ(Tolvo_AcionaGaveta(), 1);
    const std::string old = serial();
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);

    const Result made = tolvo({"nova", "--sim"});
    ASSERT_EQ(made.exit, 0) << made.err;
    const auto kept = keptMemories();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(has(made.out, "Memória antiga guardada em " + kept[0])) << made.out;

    // The old printer whole under its new name: its serial, its coupon, its switches.
    Result r = tolvo({"--memoria", kept[0], "estado", "--json"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"serie\": \"" + old + "\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"coo\": 1,")) << r.out;
    EXPECT_TRUE(has(r.out, "\"Gaveta\": true")) << r.out;
    EXPECT_EQ(tolvo({"--memoria", kept[0], "verificar"}).exit, 0);

    // The library opens the new one: another serial, nothing printed yet.
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    EXPECT_NE(serial(), old);
    EXPECT_TRUE(has(made.out, "Impressora nova em " + memoryFile() + " (fabricação " + serial() + ")"))
        << made.out;
    EXPECT_EQ(number(Tolvo_NumeroCupom, 6), 0);
}

} // namespace
} // namespace clitest
