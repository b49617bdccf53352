#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UVendeItem.h"
#include "tests/e2e/PrinterTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

namespace {

using FaultsEndToEnd = e2e::PrinterTest;

// The console goes on through the printer's field faults: an answer lost after the sale and a
// command never answered each show the printer's time-out in a box and stand in the call log
// as any failing call; the next command is answered, and the sale whose answer was lost is in
// the coupon all the same.
TEST_F(FaultsEndToEnd, AnswerLostAndNoAnswerAreFailingCallsLikeAnyOther) {
    const auto arm = [&](const std::string &what) {
        const std::string command =
            std::string("'") + TOLVO_CLI + "' --ini '" + dir.path() + "/Tolvo.ini' falha arma " + what;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    };
    TfrmAbreCupom open(nullptr);
    open.btnOK->click();
    TfrmVendeItem sell(nullptr);
    sell.edtQuantidade->setText("1");
    sell.edtR->setText("2,00");

    arm("resposta-perdida --funcao VendeItem");
    sell.btnVenderItem->click(); // sold, its answer lost
    arm("sem-resposta");
    sell.btnVenderItem->click(); // not sold, not answered
    sell.btnVenderItem->click(); // sold

    const std::vector<QString> shown = boxes.texts();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], success());
    for (int i : {1, 2})
        EXPECT_TRUE(shown[i].contains(QString::fromUtf8("Tempo esgotado"))) << shown[i].toStdString();
    EXPECT_EQ(shown[3], success());

    std::string subtotal;
    EXPECT_EQ(DeviceGateway::SubTotal(subtotal), 1);
    EXPECT_EQ(std::stoll(gateway::untilZero(subtotal)), 400) << "the lost answer's sale and the last";

    std::vector<std::string> sales;
    for (const std::string &call : loggedCalls())
        if (call.rfind("Tolvo_VendeItem=", 0) == 0)
            sales.push_back(call);
    EXPECT_EQ(sales,
              (std::vector<std::string>{"Tolvo_VendeItem=0", "Tolvo_VendeItem=0", "Tolvo_VendeItem=1"}));
}

} // namespace
