/*
 * Programs the virtual printer through its dialogs and reads the results back: a tax rate that is
 * refused while the day is open and accepted after a Z reduction, daylight saving switched on and
 * off, and a check printed for a bank taken from the sample file. The helper sellOne runs a whole
 * cash coupon so that the day has movement. rates reads the rate table. paper downloads the detail
 * tape and formats it into readable text, which is then searched for what was printed.
 */
#include "base/Cp1252.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "dialogs/docprinter/UImprimeCheque.h"
#include "dialogs/programming/UDefAliq.h"
#include "dialogs/programming/UProgramaHorarioVerao.h"
#include "tests/e2e/PrinterTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>

namespace {

class ProgrammingEndToEnd : public e2e::PrinterTest {
protected:
    std::string rates() {
        // The 79 blanks are the output buffer that RetornoAliquotas fills; untilZero then cuts the
        // answer at its first zero byte.
        std::string out(79, ' ');
        EXPECT_EQ(DeviceGateway::RetornoAliquotas(out), 1);
        return gateway::untilZero(out);
    }
    void sellOne() {
        TfrmAbreCupom open(nullptr);
        open.btnOK->click();
        TfrmVendeItem sell(nullptr);
        sell.btnVenderItem->click();
        TfrmPagamento pay(nullptr);
        pay.edtCodMeio->setText("Dinheiro");
        pay.edtValor->setText("10,00");
        pay.btnConectar->click();
        TfrmEncerrarDoc close(nullptr);
        close.btnConectar->click();
    }
    // The paper as the detail tape keeps it, in UTF-8.
    std::string paper() {
        const auto &lib = gateway::api();
        // The files are named with "c:\\" paths, but the formatted file is read back by its bare
        // name from the test folder.
        EXPECT_EQ(lib.Tolvo_DownloadMFD("c:\\DownloadMFD.txt", "0", nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(lib.Tolvo_FormatoDadosMFD("c:\\DownloadMFD.txt", "c:\\LeituraMFD.txt", "0", "0", nullptr,
                                            nullptr, nullptr),
                  1);
        // The tape is converted to UTF-8 so that it can be compared with the test's UTF-8
        // literals, such as accented names.
        return base::cp1252ToUtf8(dir.read("LeituraMFD.txt"));
    }
};

TEST_F(ProgrammingEndToEnd, RateProgrammedAfterAZReductionReadsBack) {
    sellOne();
    // Drops the boxes left by the sale, so that only the rate dialog's box is counted.
    boxes.clear();
    TfrmDefAliq rate(nullptr);
    rate.edtPerc->setText("12,00");
    // The percentage "12,00" goes into the table as "1200".
    rate.rgAliq->setItemIndex(1); // ISSQN
    rate.btnOK->click();
    ASSERT_EQ(boxes.boxes.size(), 1u) << "refused while the day is open";
    EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromUtf8("dia fechado")))
        << boxes.boxes[0].text.toStdString();
    // Each entry is four digits and a comma, so the first 10 characters hold two entries, "1800,"
    // and "0000,", which shows the refused rate was not stored.
    EXPECT_EQ(rates().substr(0, 10), "1800,0000,");

    // Closing the day with a Z is what lets the same click on the same dialog succeed.
    ASSERT_EQ(DeviceGateway::ReducaoZ("", ""), 1);
    boxes.clear();
    rate.btnOK->click();
    EXPECT_TRUE(boxes.boxes.empty()) << "nothing shown on success";
    EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
    // The new rate 1200 now sits second, ahead of the "0000," entry that was there before.
    EXPECT_EQ(rates().substr(0, 15), "1800,1200,0000,");
    const auto calls = loggedCalls();
    // The log must hold the refused attempt (result 0) and the accepted one (result 1) exactly
    // once each.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Tolvo_ProgramaAliquota=0"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Tolvo_ProgramaAliquota=1"), 1);
}

TEST_F(ProgrammingEndToEnd, DaylightSavingSwitchedAndReadBack) {
    TfrmProgramaHorarioVerao d(nullptr);
    // Reads the current state first, so that the label and the button text reflect the printer
    // before any switch.
    d.btnCapturarClick();
    EXPECT_EQ(d.lblHorarioVerao->text(), "Desativado");
    EXPECT_EQ(d.btnProgramaHorarioVerao->text(), "Ativar");
    // The captured date must be ten characters long.
    EXPECT_EQ(d.edtData->text().size(), 10) << d.edtData->text().toStdString();
    // Each click toggles the state, and the label and button text flip with it; two clicks bring
    // the printer back to disabled.
    d.btnProgramaHorarioVerao->click();
    EXPECT_EQ(d.lblHorarioVerao->text(), "Ativado");
    EXPECT_EQ(d.btnProgramaHorarioVerao->text(), "Desativar");
    d.btnProgramaHorarioVerao->click();
    EXPECT_EQ(d.lblHorarioVerao->text(), "Desativado");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ProgrammingEndToEnd, CheckPrintedForABankOfTheSampleFile) {
    std::ifstream sample(DEMOZEL_SAMPLES_DIR "/Cheques.ini", std::ios::binary);
    ASSERT_TRUE(sample);
    // The dialog reads its bank list from the copy of the sample in the test folder.
    dir.write("Cheques.ini", std::string(std::istreambuf_iterator<char>(sample), {}));
    sellOne(); // something on the tape before the check
    boxes.clear();

    TfrmImprimeCheque d(nullptr);
    d.show();
    // Lets the events queued by show run before the bank list is counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(d.cbxBancos->count(), 5);
    EXPECT_EQ(d.cbxBancos->itemText(0), "001");
    d.cbxBancos->setCurrentIndex(3);
    d.edtValor->setText("1.250,40");
    d.edtFavorecido->setText(QString::fromUtf8("José da Conceição"));
    d.edtCidade->setText(QString::fromUtf8("Brasília"));
    d.mmMensagem->setPlainText("Pedido 4521");
    d.btnImprimir->click();
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().front().toStdString();

    const std::string printed = paper();
    // The search starts at the check's heading, so the parts below are looked for only in the
    // check and not in the coupon printed before it.
    const size_t at = printed.find("CHEQUE BANCO 237");
    ASSERT_NE(at, std::string::npos) << printed;
    const std::string check = printed.substr(at);
    // The amount appears padded with asterisks and again in words, followed by the payee, the
    // city, the date and the message.
    for (const char *part :
         {"Banco Bradesco S.A.", "********1.250,40\n", "mil duzentos e cinquenta reais e quarenta",
          "centavos***", "  José da Conceição\n", "Brasília", "30 de julho de 2007", "Pedido 4521"})
        EXPECT_NE(check.find(part), std::string::npos) << part << "\n" << check;
    // The last logged call is the coupon close from sellOne, which shows that printing the check
    // adds nothing to the call log.
    EXPECT_EQ(loggedCalls().back(), "Tolvo_TerminaFechamentoCupom=1") << "the check is not in the call log";

    d.cbxBancos->setEditText("Bancos"); // as the dialog starts: no such bank
    d.btnImprimir->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // A bank missing from Cheques.ini gives error 71 with its reason, in a single box.
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Erro Nº 71\r\nBanco não cadastrado em Cheques.ini"));
}

} // namespace
