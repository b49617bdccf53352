// A few hundred random field faults over random coupons, cancellations, X readings and Z
// reductions, with a roll that ends now and then: afterwards the memory holds together (tolvo
// verificar), and the SPED built from the tape download, the RFD and the Sintegra add up to the Z
// records.
#include "emulator/memory/Store.h"
#include "tests/cli/CliFixture.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <filesystem>
#include <random>

namespace {

using clitest::CliTest;
using clitest::tolvo;

// Counts how many library calls the armed faults swallowed and how many got an answer, over one
// long random run.
class SoakTest : public CliTest {
protected:
    int lost = 0, answered = 0;
    // A call's answer, counting the ones the faults took.
    int32_t count(int32_t r) {
        // A failed call with error code 3 counts as lost to a fault, and any other result counts
        // as answered. This includes failures with other codes.
        if (r == 0 && errorCode() == 3)
            ++lost;
        else
            ++answered;
        return r;
    }
    // The test reads whether a coupon is open from bit 2 of the status's st1.
    bool couponOpen() { return status().st1 & 2; }
    std::string ddmmyyyy(int32_t ymd) {
        const std::string d = std::to_string(ymd);
        // Reorders a yyyymmdd number: 20260315 gives "15032026". It needs all eight digits.
        return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
    }
};

TEST_F(SoakTest, RandomFaultsOverRandomDaysLeaveTheBooksExact) {
    settings("Sincronizar=0\n");
    // Three response faults are armed at random rates of 8%, 8% and 5%. Each has its own seed, so
    // the faults strike at the same calls on every run.
    ASSERT_EQ(tolvo({"falha", "arma", "resposta-perdida", "--acaso", "0,08", "--semente", "11"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "arma", "sem-resposta", "--acaso", "0,08", "--semente", "12"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "arma", "queda-de-energia", "--acaso", "0,05", "--semente", "14"}).exit, 0);
    ASSERT_EQ(tolvo({"falha", "bobina", "400"}).exit, 0);
    memory::Refusal refusal;
    std::string why;
    // The memory is opened directly alongside the library, so the test can reset the roll and read
    // the Z records and paper-only lines itself.
    auto store = memory::Store::open(memoryFile(), ecf::factoryState(), memory::Sync::Off, refusal, why);
    ASSERT_TRUE(store) << why;
    // A fixed seed, together with the fault seeds, makes the whole sequence of steps repeatable.
    std::mt19937 rng(2026);
    // chance(6) holds when a draw from 0 to 99 falls below 6. Chained else-ifs apply each chance
    // only after the ones before it fail.
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    int days = 0, rolls = 0;
    for (int step = 0; step < 500; ++step) {
        // When st1's 128 bit is set, the roll's used length is reset to zero before the step goes
        // on.
        if (status().st1 & 128) {
            ASSERT_TRUE(store->setMechanic(memory::kRollUsed, 0)); // a new roll
            ++rolls;
        }
        // With no coupon open, a step takes an X reading, a pair of Z reductions, or an attempt to
        // open a coupon. It then moves to the next step, so the sale branch below runs only inside
        // a coupon.
        if (!couponOpen()) {
            if (chance(6)) {
                count(Tolvo_LeituraX());
            } else if (chance(6)) {
                count(Tolvo_ReducaoZ("", ""));
                count(Tolvo_ReducaoZ("", "")); // again, as a POS unsure of the first
                // Each Z moves the clock on by 86400 seconds, so the next coupons fall on a new
                // movement date.
                clockShift += 86400;
                settings("Sincronizar=0\n");
                ++days;
            } else {
                count(Tolvo_AbreCupom(nullptr));
            }
            continue;
        }
        // Reais run from 1 to 50 and cents from 10 to 99, so the cents always have two digits,
        // e.g. "27,45".
        const std::string price = std::to_string(1 + rng() % 50) + "," + std::to_string(10 + rng() % 90);
        if (chance(60))
            count(Tolvo_VendeItem("7", "ITEM", chance(80) ? "01" : "II", "I", "1", 2, price.c_str(), "", ""));
        else if (chance(15))
            count(Tolvo_CancelaItemGenerico("1"));
        else if (chance(15))
            count(Tolvo_CancelaCupom());
        else
            count(Tolvo_FechaCupomResumido(chance(50) ? "Dinheiro" : "Cartao", ""));
    }
    // These floors check that the faults did strike and that enough calls still went through to
    // build several days.
    EXPECT_GT(lost, 40);
    EXPECT_GT(answered, 300);
    EXPECT_GT(days, 3);
    // The faults are disarmed first, so the closing cancellation and Z below cannot be lost.
    ASSERT_EQ(tolvo({"falha", "desarma"}).exit, 0);
    // A coupon left open would block the final Z.
    if (couponOpen()) {
        ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    }
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1) << errorTextUtf8();

    const auto audit = tolvo({"verificar"});
    EXPECT_EQ(audit.exit, 0) << audit.out;
    std::vector<memory::PaperOnlyLine> cut;
    ASSERT_TRUE(store->paperOnlyAfter(0, cut));
    EXPECT_GT(cut.size(), 10u) << "power cuts struck, their lines on the paper only";

    std::vector<ecf::ZRecord> zs;
    // Takes every Z by number. At least four are expected: more than three day changes plus the
    // final Z.
    ASSERT_TRUE(store->zByNumber(1, 999999, zs));
    ASSERT_GE(zs.size(), 4u);
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    // The SPED covers the movement dates from the first Z to the last one.
    ASSERT_EQ(Tolvo_GeraRegistrosSpedMFD("mfd.txt", "sped.txt", ddmmyyyy(zs.front().movementDate).c_str(),
                                         ddmmyyyy(zs.back().movementDate).c_str(), "A", "5102", "OBS1", "",
                                         ""),
              1)
        << errorTextUtf8();
    const auto sped = checker::checkSped("sped.txt");
    for (const auto &e : sped.errors)
        ADD_FAILURE() << e;
    const auto c405 = sped.of("C405");
    // One C405 per Z, in the same order. Field 6 must equal the Z's gt in cents written with a
    // comma: gt 123405 gives "1234,05", since 100 + 5 = 105 loses its leading "1".
    ASSERT_EQ(c405.size(), zs.size());
    for (size_t k = 0; k < zs.size(); ++k)
        EXPECT_EQ((*c405[k])["6"],
                  std::to_string(zs[k].gt / 100) + "," + std::to_string(100 + zs[k].gt % 100).substr(1))
            << "Z " << zs[k].crz;

    // The RFD of every day and the Sintegra of the first Z's month, as their readers take them.
    std::filesystem::create_directory(dir.path() + "/rfd");
    // Tolvo.ini is rewritten so the RFD files go to the rfd folder and the accumulated clockShift
    // is kept, matching the dates the days were run under.
    dir.write("Tolvo.ini",
              "[Sistema]\nPorta=EMULADOR\nPathRFD=rfd\n[Emulador]\nMemoria=mem.sqlite\nAjusteRelogio=" +
                  std::to_string(clockShift) + "\n");
    // Drops the century from ddmmyyyy: "15032026" becomes "150326".
    const auto ddmmyy = [&](int32_t ymd) { return ddmmyyyy(ymd).erase(4, 2); };
    ASSERT_EQ(RFD_ConvertedaMFDData(ddmmyy(zs.front().movementDate).c_str(),
                                    ddmmyy(zs.back().movementDate).c_str()),
              1)
        << errorTextUtf8();
    size_t rfds = 0;
    // Files ending in .pem are skipped, and each other file is checked as an RFD against the
    // fixture's pem file.
    for (const auto &f : std::filesystem::directory_iterator(dir.path() + "/rfd"))
        if (f.path().extension() != ".pem") {
            ++rfds;
            for (const auto &e : checker::checkRfd(f.path().string(), dir.path() + "/" + pemFile()).errors)
                ADD_FAILURE() << f.path().filename() << ": " << e;
        }
    // At least one file per Z; extra days without a Z may add more.
    EXPECT_GE(rfds, zs.size()) << "an RFD for each day with a Z";
    // From yyyymmdd, e.g. 20260315, the month is 3 and the year 2026.
    const int month = zs.front().movementDate / 100 % 100, year = zs.front().movementDate / 10000;
    ASSERT_EQ(Tolvo_RelatorioSintegraMFD(28, "Sintegra.txt", std::to_string(month).c_str(),
                                         std::to_string(year).c_str(), "LOJA EXEMPLO", "Rua das Flores",
                                         "100", "", "Centro", "Vilamar", "01001000", "1133334444", "",
                                         "Fulano"),
              1)
        << errorTextUtf8();
    const auto sintegra = checker::checkSintegra("Sintegra.txt", month, year);
    for (const auto &e : sintegra.errors)
        ADD_FAILURE() << "Sintegra: " << e;
    size_t inMonth = 0;
    // Counts the Zs whose yyyymm equals the first Z's.
    for (const auto &z : zs)
        inMonth += z.movementDate / 100 == zs.front().movementDate / 100;
    ASSERT_EQ(sintegra.of("60M").size(), inMonth);
    // Pairs the 60M records with the first inMonth Zs in order, which assumes the Zs of the first
    // month come first in zs.
    for (size_t k = 0; k < inMonth; ++k)
        EXPECT_EQ(sintegra.of("60M")[k]->num("vendaBruta"), zs[k].grossSale) << "Z " << zs[k].crz;
    // The lost-call and roll counts go into the test's recorded properties.
    RecordProperty("lost", lost);
    RecordProperty("rolls", rolls);
}

} // namespace
