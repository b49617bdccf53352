/*
 * Drives non-fiscal documents on the virtual printer through the dialogs an operator uses: a
 * receipt with one entry, a receipt linked to a card payment followed by its reversal, and a
 * management report. Each test reads the COO before and after to count the documents printed. It
 * also checks the success boxes that the fixture records and the "function=result" lines of the
 * call log. payAndClose pays the whole amount and closes the document, and the first two tests
 * share it.
 */
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "dialogs/nonfiscal/UAbreCNF.h"
#include "dialogs/nonfiscal/UAbreCNFVinc.h"
#include "dialogs/nonfiscal/UEmiteItemNF.h"
#include "dialogs/nonfiscal/UEstornoCNFVinculado.h"
#include "dialogs/nonfiscal/URelatorioGerencial.h"
#include "dialogs/nonfiscal/UTextoLivre.h"
#include "tests/e2e/PrinterTest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class NonFiscalEndToEnd : public e2e::PrinterTest {
protected:
    // Parses the COO text with std::stoi, so a non-numeric answer throws and fails the test.
    int cooNumber() { return std::stoi(coo()); }
    // The amount must equal the document's total, because the payment dialog is expected to show
    // "R$ 0,00" left to pay before the document is closed.
    void payAndClose(const char *method, const char *amount) {
        TfrmPagamento pay(nullptr);
        pay.show();
        pay.edtCodMeio->setText(method);
        pay.edtValor->setText(amount);
        pay.btnConectar->click();
        EXPECT_EQ(pay.edtValorCupom->text(), "R$ 0,00");
        TfrmEncerrarDoc close(nullptr);
        close.btnConectar->click();
    }
};

TEST_F(NonFiscalEndToEnd, ReceiptOpenedEntryPaidAndClosed) {
    const int before = cooNumber();
    TfrmAbreCNF open(nullptr);
    open.edtNome->setText(QString::fromUtf8("José"));
    open.btnOk->click();
    TfrmEmiteItemNF entry(nullptr);
    entry.edtCodNF->setText("02");
    entry.edtValor->setText("10,00");
    entry.btnConectar->click();
    payAndClose("Dinheiro", "10,00");

    // Only the opening and the payment raise a success box, so the entry and the close add none to
    // the two expected.
    EXPECT_EQ(boxes.texts(), std::vector<QString>(2, success())) << "the opening and the payment";
    // The receipt, from opening to close, uses a single COO.
    EXPECT_EQ(cooNumber(), before + 1);
    EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
    // Every logged line holds '=' because loggedCalls always joins name and result with it, so the
    // substring is "=result", and every call must have returned 1.
    for (const std::string &call : loggedCalls())
        EXPECT_EQ(call.substr(call.find('=')), "=1") << call;
}

TEST_F(NonFiscalEndToEnd, LinkedReceiptAfterACardPaymentThenReversed) {
    // The fiscal coupon and the linked receipt each take one COO, which gives before + 2 once both
    // are closed.
    const int before = cooNumber();
    TfrmAbreCupom coupon(nullptr);
    coupon.btnOK->click();
    TfrmVendeItem sell(nullptr);
    sell.btnVenderItem->click();
    // The card payment of 10,00 is what the linked receipt below refers to, so its method "Cartao"
    // must match.
    payAndClose("Cartao", "10,00");

    TAbreCNFVinc linked(nullptr);
    linked.edtPag->setText("Cartao");
    // 5,00 is half of the card payment made above.
    linked.edtValor->setText("5,00");
    linked.btnOk->click();
    TfrmTextoLivre text(nullptr);
    text.mmTextoLivre->setPlainText(QString::fromUtf8("Comprovante do cartão\nVia do cliente"));
    text.btnImprimir->click();
    TfrmEncerrarDoc close(nullptr);
    close.btnConectar->click();
    EXPECT_EQ(cooNumber(), before + 2);

    // The reversal runs after the linked receipt is closed and raises no success box of its own.
    TfrmEstornoVinculado reverse(nullptr);
    reverse.btnOk->click();
    EXPECT_EQ(boxes.texts(), std::vector<QString>(4, success()))
        << "coupon opening, sale, payment, linked opening; the rest has no success box";
    for (const std::string &call : loggedCalls())
        EXPECT_EQ(call.substr(call.find('=')), "=1") << call;
}

TEST_F(NonFiscalEndToEnd, ManagementReportOpenedPrintedTwiceAndClosed) {
    // No box is expected on success here, so the test relies on the COO and on the exact call
    // sequence instead.
    const int before = cooNumber();
    TfrmRelatorioGerencial report(nullptr);
    report.edtRelatorioGerencial->setText("01");
    report.btnAbrir->click();
    report.btnImprimir->click();
    report.btnImprimir->click();
    report.btnFechar->click();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(cooNumber(), before + 1);
    // The port opening from SetUp, the NumeroCupom read by cooNumber before and after, and between
    // them the report opened, printed twice and closed; status queries are left out by
    // loggedCalls.
    const std::vector<std::string> expected = {
        "Tolvo_AbrePortaSerial=1",    "Tolvo_NumeroCupom=1",        "Tolvo_AbreRelatorioGerencialMFD=1",
        "Tolvo_RelatorioGerencial=1", "Tolvo_RelatorioGerencial=1", "Tolvo_FechaRelatorioGerencial=1",
        "Tolvo_NumeroCupom=1",
    };
    EXPECT_EQ(loggedCalls(), expected);

    report.btnFechar->click(); // nothing open any more: the printer's reason in the error box
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8("Erro nº: ")))
        << boxes.boxes[0].text.toStdString();
}

} // namespace
