// The printer's face: switches shared through the memory, lights, drawer, day and counters.
#include "panel/Face.h"
#include "tests/panel/PanelFixture.h"
#include "tests/support/EnvGuard.h"

#include <QPushButton>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sqlite3.h>

namespace paneltest {
namespace {

struct SwitchCase {
    const char *key;
    int32_t open;  // Tolvo_AbreCupom's answer while the switch is on
    int32_t st1;   // its status bit (0: the printer does not answer at all)
    int32_t error; // the printer's error code
    const char *lamp;
};

// A switch toggled on the panel is felt by the next command of another program on the
// memory, lights its lamp, and lets the command through once toggled back.
TEST_F(PanelTest, SwitchToggledOnThePanelIsFeltByTheNextCommand) {
    const SwitchCase cases[] = {
        {memory::kPaperLow, -27, 64, 0, "lampPoucoPapel"},
        {memory::kPaperEnd, 0, 128, 60, "lampFimPapel"},
        {memory::kCoverOpen, 0, 16, 61, "lampTampaAberta"},
        {memory::kOff, 0, 0, -1, "lampEmLinha"},
    };
    openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        auto *button = window->findChild<QPushButton *>(QString("chave") + c.key);
        auto *lamp = window->findChild<panel::Lamp *>(c.lamp);
        ASSERT_TRUE(button && lamp);
        const bool onLine = c.lamp == std::string("lampEmLinha"); // lit while the switch is off
        EXPECT_EQ(lamp->isLit(), onLine);

        button->click();
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(lamp->isLit(), !onLine);
        EXPECT_EQ(Tolvo_AbreCupom(nullptr), c.open);
        if (c.st1) {
            EXPECT_EQ(status().st1 & c.st1, c.st1);
            EXPECT_EQ(errorCode(), c.error);
        } else {
            int32_t a, b, d;
            EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&a, &b, &d), 0)
                << "a printer switched off does not answer";
        }
        if (c.open != 0) {
            ASSERT_EQ(Tolvo_CancelaCupom(), c.open);
        }

        button->click();
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(lamp->isLit(), onLine);
        EXPECT_EQ(Tolvo_AbreCupom(nullptr), 1);
        EXPECT_EQ(status().st1, 2);
        ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    }
}

// A switch another program set in the memory shows on the panel; the ini key is an
// override the panel's toggle cannot undo, and the lamp says what the printer obeys.
TEST_F(PanelTest, SwitchesFromTheMemoryAndTheIniShowOnTheFace) {
    openWindow();
    auto *button = window->findChild<QPushButton *>(QString("chave") + memory::kIntervention);
    ASSERT_TRUE(otherStore()->setSwitch(memory::kIntervention, true));
    watch->poll();
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(window->face->lampIntervencao->isLit());
    ASSERT_TRUE(otherStore()->setSwitch(memory::kIntervention, false));
    watch->poll();
    EXPECT_FALSE(window->face->lampIntervencao->isLit());

    settings("FimPapel=1\n");
    watch->poll(); // the ini is looked at on every tick, the memory unchanged
    auto *paperEnd = window->findChild<QPushButton *>(QString("chave") + memory::kPaperEnd);
    EXPECT_TRUE(window->face->lampFimPapel->isLit());
    EXPECT_FALSE(paperEnd->isChecked());
    EXPECT_FALSE(paperEnd->toolTip().isEmpty());
    paperEnd->click();
    paperEnd->click();
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0) << "the ini still says paper end";
    EXPECT_TRUE(window->face->lampFimPapel->isLit());
    settings("");
    watch->poll();
    EXPECT_FALSE(window->face->lampFimPapel->isLit());
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 1);
}

// The drawer light follows Tolvo_AcionaGaveta, in any program, and a click closes it.
TEST_F(PanelTest, DrawerOpensWithTheLibraryAndClosesOnAClick) {
    openWindow();
    auto *face = window->face;
    EXPECT_FALSE(face->lampGaveta->isLit());
    EXPECT_FALSE(face->btnGaveta->isEnabled());

    ASSERT_EQ(Tolvo_AcionaGaveta(), 1);
    watch->poll();
    EXPECT_TRUE(face->lampGaveta->isLit());
    ASSERT_TRUE(face->btnGaveta->isEnabled());
    face->btnGaveta->click();
    EXPECT_FALSE(face->lampGaveta->isLit());
    std::map<std::string, bool> stored;
    ASSERT_TRUE(otherStore()->switches(stored));
    EXPECT_FALSE(stored.at(memory::kDrawer)) << "closed for every program";

    // A printer switched off does not fire it.
    ASSERT_TRUE(otherStore()->setSwitch(memory::kOff, true));
    EXPECT_EQ(Tolvo_AcionaGaveta(), 0);
    watch->poll();
    EXPECT_FALSE(face->lampGaveta->isLit());
    ASSERT_TRUE(otherStore()->setSwitch(memory::kOff, false));
    ASSERT_EQ(Tolvo_AcionaGaveta(), 1);
    watch->poll();
    EXPECT_TRUE(face->lampGaveta->isLit());
}

// The day as the printer sees it: closed, open with its movement date, Z pending once the
// clock passed midnight, closed again by the Z; the counters and GT as the memory has them.
TEST_F(PanelTest, DayAndCountersFollowThePrinter) {
    openWindow();
    auto *face = window->face;
    EXPECT_EQ(face->lblDia->text(), "Dia: fechado");
    sellCoupon("12,34");
    watch->poll();
    EXPECT_TRUE(face->lblDia->text().startsWith("Dia: aberto (movimento de "))
        << face->lblDia->text().toStdString();
    EXPECT_EQ(face->lblCOO->text(), "COO: 000001");
    EXPECT_EQ(face->lblGT->text(), "Grande total: R$ 12,34");
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    watch->poll();
    EXPECT_EQ(face->lblDocumento->text(), "Documento: cupom fiscal aberto");
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);

    clockShift += 86400;
    settings(""); // the operator moves the clock a day on
    watch->poll();
    EXPECT_TRUE(face->lblDia->text().startsWith("Dia: Redução Z pendente"))
        << face->lblDia->text().toStdString();
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    watch->poll();
    EXPECT_EQ(face->lblDia->text(), "Dia: fechado");
    EXPECT_EQ(face->lblCRZ->text(), "CRZ: 0001");
    EXPECT_EQ(face->lblDocumento->text(), "Documento: nenhum aberto");
}

// A working memory that stops reading back whole takes the printer off line on the face,
// with the reason in the status bar; the panel shows it again once it is sound.
TEST_F(PanelTest, UnreadableMemoryTakesThePrinterOffLine) {
    sellCoupon();
    openWindow();
    watch->poll();
    auto sql = [&](const char *statement) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(memoryFile().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    sql("CREATE TABLE kept AS SELECT id, state FROM mt; UPDATE mt SET state = CAST('lixo' AS BLOB)");
    watch->poll();
    EXPECT_FALSE(window->face->lampEmLinha->isLit());
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith("Falha ao ler a memória"))
        << window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(window->face->lblCOO->text(), "COO: 000001") << "the last sound state stays in sight";

    sql("UPDATE mt SET state = (SELECT state FROM kept WHERE kept.id = mt.id); DROP TABLE kept");
    watch->poll();
    EXPECT_TRUE(window->face->lampEmLinha->isLit());
    EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromStdString("Memória: " + memoryFile()));
}

// A memory deleted under the panel takes the printer off line (the panel makes no memory of its
// own); once the library has made a new one at the name, the panel follows that one from its
// first line, and its switches go to it.
TEST_F(PanelTest, DeletedMemoryIsNotShownAsLiveAndTheNextOneIsFollowed) {
    sellCoupon();
    sellCoupon();
    openWindow();
    watch->poll();
    ASSERT_EQ(window->face->lblCOO->text(), "COO: 000002");
    const int before = roll().rowCount();
    ASSERT_GT(before, 0);

    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(std::remove(memoryFile().c_str()), 0);
    watch->poll();
    EXPECT_FALSE(window->face->lampEmLinha->isLit());
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("apagada ou substituída"))
        << window->statusBar()->currentMessage().toStdString();
    EXPECT_FALSE(std::filesystem::exists(memoryFile())) << "the panel made no memory";
    EXPECT_FALSE(watch->setSwitch(memory::kDrawer, true)) << "nothing written to a memory that is gone";

    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1); // the library makes a new memory
    sellCoupon();
    watch->poll();
    EXPECT_TRUE(window->face->lampEmLinha->isLit()) << window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(window->face->lblCOO->text(), "COO: 000001");
    EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromStdString("Memória: " + memoryFile()));
    EXPECT_EQ(roll().rowCount(), tapeLast()) << "the roll starts over with the new tape";
    EXPECT_LT(roll().rowCount(), before);
    ASSERT_TRUE(watch->setSwitch(memory::kDrawer, true));
    std::map<std::string, bool> stored;
    ASSERT_TRUE(otherStore()->switches(stored));
    EXPECT_TRUE(stored[memory::kDrawer]) << "the switch went to the new memory";
}

// The panel opens the memory the library opens: the one its Tolvo.ini names, by the same
// rule, unless a path is given.
TEST_F(PanelTest, PanelOpensTheLibrarysMemory) {
    const std::string ini = memory::iniHere();
    EXPECT_EQ(panel::chooseMemory({}, ini), memoryFile());
    EXPECT_EQ(panel::chooseMemory({"outra.sqlite"}, ini), dir.path() + "/outra.sqlite");
    dir.write("Tolvo.ini", "[Emulador]\n");
    {
        const testsupport::EnvGuard xdg("XDG_DATA_HOME", dir.path().c_str());
        EXPECT_EQ(panel::chooseMemory({}, ini), dir.path() + "/tolvo/ecf.sqlite");
    }

    dir.write("ruim.sqlite", "isto não é uma memória de impressora, nem um banco SQLite");
    QString error;
    EXPECT_FALSE(panel::openWatch(dir.path() + "/ruim.sqlite", ini, error));
    EXPECT_TRUE(error.contains("ruim.sqlite")) << error.toStdString();
    EXPECT_EQ(dir.read("ruim.sqlite"), "isto não é uma memória de impressora, nem um banco SQLite");
}

} // namespace
} // namespace paneltest
