// The panel's field faults: a click arms a fault the next command of another program meets, the
// list shows what is armed and the roll, and a new roll lets a coupon go on.
#include "panel/FaultsBox.h"
#include "tests/panel/PanelFixture.h"

#include <QLabel>
#include <QPushButton>

namespace paneltest {
namespace {

TEST_F(PanelTest, FaultsArmedWithAClickAreMetByTheNextCommand) {
    openWindow();
    auto *box = window->findChild<panel::FaultsBox *>("falhas");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->lblFalhas->text(), "Nenhuma falha armada");
    box->btnPerderFechamento->click();
    EXPECT_EQ(box->lblFalhas->text(), "Resposta perdida: 1 vez, em FechaCupomResumido");
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(status().st1 & 2, 0); // closed all the same
    watch->poll();
    EXPECT_EQ(box->lblFalhas->text(), "Nenhuma falha armada");

    box->btnSemResposta->click();
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(status().st1 & 2, 0); // not opened

    box->btnPerderResposta->click();
    box->btnSemResposta->click();
    EXPECT_EQ(box->lblFalhas->text(), "Resposta perdida: 1 vez\nSem resposta: 1 vez");
    box->btnDesarmar->click();
    EXPECT_EQ(box->lblFalhas->text(), "Nenhuma falha armada");
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 1);

    // The power cut strikes the next command that prints: the item does not happen, the coupon
    // stays open, and the next item goes on.
    box->btnCortarEnergia->click();
    EXPECT_EQ(box->lblFalhas->text(), "Queda de energia: 1 vez");
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 3);
    EXPECT_EQ(status().st1 & 2, 2);
    watch->poll();
    EXPECT_EQ(box->lblFalhas->text(), "Nenhuma falha armada");
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
}

TEST_F(PanelTest, NewRollOnThePanel) {
    settings("Bobina=40\n");
    openWindow();
    auto *box = window->findChild<panel::FaultsBox *>("falhas");
    ASSERT_TRUE(box);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    for (int i = 0; i < 100 && !(status().st1 & 128); ++i)
        ASSERT_NE(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 0) << errorTextUtf8();
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 60);
    watch->poll();
    EXPECT_TRUE(box->lblFalhas->text().contains(" de 40 linhas usadas"))
        << box->lblFalhas->text().toStdString();
    box->btnTrocarBobina->click();
    EXPECT_TRUE(box->lblFalhas->text().contains("Bobina: 0 de 40 linhas usadas"));
    EXPECT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
}

// A power cut part way through an item: the roll shows the lines printed before the cut and the
// printer's mark, in their place between the tape's lines, though the tape never holds them.
TEST_F(PanelTest, PowerCutLinesShowOnTheRollInTheirPlace) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "PRIMEIRO", "01", "I", "1", 2, "1,00", "", ""), 1);
    watch->poll();
    memory::ArmedFault cut;
    cut.kind = memory::kPowerCut;
    ASSERT_TRUE(otherStore()->armFault(cut));
    const std::string longName(120, 'C');
    ASSERT_EQ(Tolvo_VendeItem("8", longName.c_str(), "01", "I", "1", 2, "1,00", "", ""), 0);
    ASSERT_TRUE(watch->poll()) << "the paper changed, the tape did not";
    const int64_t tapeBefore = tapeLast();
    ASSERT_GT(roll().rowCount(), tapeBefore);
    const int onlyLines = roll().rowCount() - int(tapeBefore);
    EXPECT_EQ(roll().index(roll().rowCount() - 1).data().toString(), "*** QUEDA DE ENERGIA ***");
    ASSERT_EQ(Tolvo_VendeItem("9", "TERCEIRO", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_TRUE(watch->poll());
    EXPECT_EQ(roll().rowCount(), tapeLast() + onlyLines);
    // Read again from the memory, as a view scrolled back to it would.
    const auto store = otherStore();
    panel::RollModel fresh(store.get());
    std::vector<memory::PaperOnlyLine> only;
    ASSERT_TRUE(store->paperOnlyAfter(0, only));
    fresh.grow(tapeLast(), {}, only);
    ASSERT_EQ(fresh.rowCount(), roll().rowCount());
    QStringList seen;
    for (int r = 0; r < fresh.rowCount(); ++r) {
        seen << fresh.index(r).data().toString();
        EXPECT_EQ(seen.back(), roll().index(r).data().toString()) << r;
    }
    const int mark = int(seen.indexOf("*** QUEDA DE ENERGIA ***"));
    ASSERT_GT(mark, 0);
    EXPECT_TRUE(seen[mark - 1].contains("CCCC")) << seen.join("\n").toStdString();
    EXPECT_TRUE(seen.filter("PRIMEIRO").size() == 1 && seen.indexOf(seen.filter("PRIMEIRO")[0]) < mark);
    EXPECT_GT(seen.indexOf(seen.filter("TERCEIRO").value(0)), mark);
}

} // namespace
} // namespace paneltest
