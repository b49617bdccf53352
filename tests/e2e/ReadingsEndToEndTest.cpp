/*
 * Exercises the reading and status dialogs against the virtual printer. The X reading and the
 * fiscal memory are captured through the serial destination into the dialog's memo. The last Z
 * data dialog is read before and after a reduction, and the status dialogs are read while a coupon
 * of 3,00 is open. Last, the detail tape is downloaded by COO and formatted to a readable file.
 * TearDown removes the capture file and resets the download dialog's state before the base class
 * closes the port, so neither outlives a test.
 */
#include "dialogs/RadioGroup.h"
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "dialogs/readings/CaptureMemo.h"
#include "dialogs/readings/SerialCapture.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/readings/ULeituraMFMFD.h"
#include "dialogs/readings/ULeituraX.h"
#include "dialogs/readings/UReducaoZ.h"
#include "dialogs/status/UDadosCliche.h"
#include "dialogs/status/UDadosECF.h"
#include "dialogs/status/UDadosUltimaRedZ.h"
#include "dialogs/status/UItensCupom.h"
#include "dialogs/status/UStatusCupom.h"
#include "dialogs/status/UStatusEstadoFiscal.h"
#include "dialogs/status/UStatusImp.h"
#include "dialogs/status/UStatusLeituraIndicadores.h"
#include "tests/e2e/PrinterTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cstdio>

namespace {

class ReadingsEndToEnd : public e2e::PrinterTest {
protected:
    void TearDown() override {
        // The capture file sits outside the test folder's cleanup, so it is removed here so that
        // no memo can read text from an earlier test.
        std::remove(dialogs::captureFile().c_str());
        // downloadMFDState() returns a reference, so assigning {} resets state that outlives each
        // dialog instance.
        downloadMFDState() = {};
        // The base TearDown runs last, after the cleanup above.
        PrinterTest::TearDown();
    }
    // A coupon of one item of 1,00 x 3, left open.
    void openCouponWithAnItem() {
        TfrmAbreCupom open(nullptr);
        open.btnOK->click();
        TfrmVendeItem sell(nullptr);
        sell.edtDescricao->setText("Caneta Azul");
        // The quantity 3 at 1,00 each gives the 300 cents that the status and grand-total checks
        // expect.
        sell.edtQuantidade->setText("3");
        sell.btnVenderItem->click();
    }
    void payAndClose() {
        TfrmPagamento pay(nullptr);
        pay.show();
        pay.edtCodMeio->setText("Dinheiro");
        // 3,00 pays the coupon exactly, so the close that follows can go through.
        pay.edtValor->setText("3,00");
        pay.btnConectar->click();
        TfrmEncerrarDoc close(nullptr);
        close.btnConectar->click();
    }
};

TEST_F(ReadingsEndToEnd, SerialXReadingShowsThePrintersText) {
    // Removes any leftover capture, so the memo shows only this reading.
    std::remove(dialogs::captureFile().c_str());
    TFrmLeituraX x(nullptr);
    // Index 1 sends the reading through the serial capture into Memo1 rather than to paper.
    x.rgDestino->setItemIndex(1);
    x.Button1->click();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{success()});
    const QStringList lines = x.Memo1->toPlainText().split('\n');
    EXPECT_GT(lines.size(), 5);
    EXPECT_TRUE(x.Memo1->toPlainText().contains("LEITURA X")) << x.Memo1->toPlainText().toStdString();
    // The captured lines are at most 48 characters long, and no ESC (27) is left from the
    // printer's formatting.
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 48) << line.toStdString();
    EXPECT_FALSE(x.Memo1->toPlainText().contains(QChar(27))) << "no printer codes left";
}

TEST_F(ReadingsEndToEnd, FiscalMemoryBySerialAfterAReduction) {
    TfrmReducaoZ z(nullptr);
    // The reduction is made first, so that reduction 1 exists for the range 1..1 below.
    z.Button1->click();
    TfrmLeituraMFMFD mf(nullptr);
    mf.rgTipo->setItemIndex(1);
    mf.rgDestino->setItemIndex(1);
    mf.edtInicial->setText("1");
    mf.edtFinal->setText("1");
    mf.Button1->click();
    // One success box comes from the Z and one from the reading.
    EXPECT_EQ(boxes.texts(), std::vector<QString>(2, success()));
    EXPECT_FALSE(mf.Memo1->toPlainText().isEmpty());
}

TEST_F(ReadingsEndToEnd, ReductionZThenTheLastZDialogShowsTheNewCounter) {
    TfrmDadosUltimaRedZ before(nullptr);
    before.Button1->click();
    // Row 2, column 1 holds the Z counter, which is the row whose label is checked below.
    const QString crzBefore = before.grdDadosReducao->item(2, 1)->text();

    TfrmReducaoZ z(nullptr);
    z.Button1->click();
    ASSERT_EQ(boxes.texts(), std::vector<QString>{success()});

    TfrmDadosUltimaRedZ after(nullptr);
    after.Button1->click();
    QTableWidget *g = after.grdDadosReducao;
    EXPECT_EQ(g->rowCount(), 37) << "the printer answers the 37 fields";
    // One reduction raises the counter by exactly one.
    EXPECT_EQ(g->item(2, 1)->text().toInt(), crzBefore.toInt() + 1);
    EXPECT_EQ(g->item(2, 0)->text(), QString::fromUtf8("Contador de redução z"));
    // The last of the 37 rows, index 36, is expected to hold the movement date.
    EXPECT_FALSE(g->item(36, 1)->text().trimmed().isEmpty()) << "the movement date";
}

TEST_F(ReadingsEndToEnd, StatusAndQueriesFollowACoupon) {
    const int cooBefore = std::stoi(coo());
    openCouponWithAnItem();

    TfrmStatusCupom status(nullptr);
    status.btnOK->click();
    // The open coupon has the next COO after the one read before opening it.
    EXPECT_EQ(status.edtNroCupom->text().toInt(), cooBefore + 1);
    EXPECT_EQ(status.edtSubtotal->text().toLongLong(), 300) << "3 x 1,00 in cents";
    EXPECT_EQ(status.edtQtdeItens->text().toInt(), 1);
    // The coupon date is six characters long.
    EXPECT_EQ(status.edtData->text().size(), 6);

    TfrmStatusNumeroItens items(nullptr);
    items.btnOK->click();
    EXPECT_EQ(items.edtNumItens->text().toInt(), 1);

    TfrmStatusImp printer(nullptr);
    printer.btnOK->click();
    EXPECT_TRUE(printer.cbCupomFiscalAberto->isChecked());

    TfrmStatusLeituraIndicadores indicators(nullptr);
    indicators.Button1->click();
    EXPECT_TRUE(indicators.chkboxDocAberto->isChecked());
    EXPECT_TRUE(indicators.chkboxDiaAberto->isChecked());

    TFrmStatusEstadoFiscal fiscal(nullptr);
    fiscal.Button1->click();
    EXPECT_FALSE(fiscal.ChkBoxCNVAberto->isChecked()) << "a fiscal coupon, not a non-fiscal receipt";

    TfrmDadosECF identity(nullptr);
    identity.btnOK->click();
    // The grand total is read while the coupon is still open, so the difference after closing it
    // is the coupon's 300.
    const long long gtOpen = identity.edtGrandeTotal->text().toLongLong();
    payAndClose();
    identity.btnOK->click();
    EXPECT_EQ(identity.edtGrandeTotal->text().toLongLong() - gtOpen, 300);
    EXPECT_FALSE(identity.edtMarca->text().isEmpty());

    TfrmDadosCliche owner(nullptr);
    owner.btnOk->click();
    EXPECT_FALSE(owner.edtCNPJ->text().isEmpty());
    // The memo holds exactly one newline, which separates the empty first line from the one cliché
    // line.
    EXPECT_EQ(owner.Memo1->toPlainText().count('\n'), 1) << "one cliché line below the empty one";

    // None of the status and query dialogs add a box on success.
    EXPECT_EQ(boxes.texts(), std::vector<QString>(3, success())) << "only the coupon's own boxes";
}

TEST_F(ReadingsEndToEnd, DetailTapeByCooFormattedHoldsTheCoupon) {
    openCouponWithAnItem();
    payAndClose();
    // After the close, coo() is this coupon's number, so the range from it to itself holds this
    // coupon alone.
    const QString number = QString::fromStdString(coo());
    boxes.clear();

    TfrmDownloadMFD d(nullptr);
    d.rdCOO->click();
    d.editInicial->setText(number);
    d.editFinal->setText(number);
    // Button1 downloads the range and Button3 formats it; their two boxes must come in that order,
    // the second naming the full path of the formatted file.
    d.Button1->click();
    d.Button3->click();
    EXPECT_EQ(boxes.texts(),
              (std::vector<QString>{QString::fromUtf8("Executada com Sucesso! Click no Botão Formatar!"),
                                    QString::fromUtf8("Gerado com Sucesso o arquivo ") +
                                        QString::fromStdString(dir.path()) + "/LeituraMFD.txt!"}));
    const std::string readable = dir.read("LeituraMFD.txt");
    // The formatted file must hold the item description, while the raw download must simply be
    // non-empty.
    EXPECT_NE(readable.find("Caneta Azul"), std::string::npos) << readable;
    EXPECT_NE(dir.read("DownloadMFD.txt").size(), 0u);
}

} // namespace
