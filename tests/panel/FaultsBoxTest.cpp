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

} // namespace
} // namespace paneltest
