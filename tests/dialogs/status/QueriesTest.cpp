/*
 * Tests the status query dialogs against the fake library `lib` and the `boxes` recorder. It
 * checks the control layout, the order of queries and status checks a capture makes, and the
 * buffer size each query receives. It also checks what a success shows and what a failure leaves
 * in each edit or memo. salesLine, which cuts the non-fiscal sales block into 14-character pieces,
 * is tested on its own. The fake keeps its preset answers across clear(), which empties only the
 * call log.
 */
#include "dialogs/status/QueryText.h"
#include "dialogs/status/UAliquotas.h"
#include "dialogs/status/UCNF.h"
#include "dialogs/status/UDataHora.h"
#include "dialogs/status/UItensCupom.h"
#include "dialogs/status/UMeiosPgto.h"
#include "dialogs/status/UStatusCupom.h"
#include "dialogs/status/UStatusRelatoriosGerenciais.h"
#include "dialogs/status/UStatusTotalizadoresNF.h"
#include "dialogs/status/UTroco.h"
#include "forms/AnsiText.h"
#include "tests/dialogs/coupon/DialogCases.h"
#include "tests/dialogs/status/ExitButtons.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace dialogtest;

// The error box text expected whenever a query returns -2 on the fake.
const QString kInvalid = QString::fromUtf8("Erro Nº -2 - Parâmetro inválido");

class Queries : public CommandTest {
protected:
    // Reads the named control's text whether it is a line edit or a plain-text memo, so cases can
    // name either. Any other type, or a missing name, records a test failure and gives an empty
    // string.
    QString text(QDialog &d, const char *control) {
        QWidget *w = d.findChild<QWidget *>(control);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            return m->toPlainText();
        ADD_FAILURE() << control;
        return {};
    }
};

TEST_F(Queries, ControlsAsDesigned) {
    {
        TfrmStatusCupom d(nullptr);
        expectControls(d, {{"", "windowTitle", "Status Cupom "},
                           {"Label1", "text", "Nro do ECF: "},
                           {"Label2", "text", "Número do Cupom: "},
                           {"Label3", "text", "Hora Atual: "},
                           {"Label4", "text", "Data: "},
                           {"Label5", "text", "Subtotal: "},
                           {"Label6", "text", "Grande Total: "},
                           {"Label7", "text", "Quantidade de Itens: "},
                           {"edtECF", "enabled", "false"},
                           {"edtQtdeItens", "enabled", "false"},
                           {"btnOK", "text", "&Capturar"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmDataHora d(nullptr);
        expectControls(d, {{"", "windowTitle", "Data e Hora"},
                           {"lblData", "text", "Data:"},
                           {"lblHora", "text", "Hora:"},
                           {"edtData", "enabled", "false"},
                           {"edtHora", "enabled", "false"},
                           {"Button1", "text", "Capturar"},
                           {"Button3", "text", "Sair"}});
    }
    {
        TfrmAliquotas d(nullptr);
        expectControls(d, {{"", "windowTitle", "Alíquotas"},
                           {"Memo1", "enabled", "false"},
                           {"btnOK", "text", "&Capturar"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmMeiosPgto d(nullptr);
        expectControls(d, {{"", "windowTitle", "Meios de Pagamento"},
                           {"Memo1", "readOnly", "true"},
                           {"btnOK", "text", "&Capturar "},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmTotalizadoresNF d(nullptr);
        expectControls(d, {{"", "windowTitle", "Totalizadores Não Fiscais"},
                           {"edtTotalizadoresNF", "readOnly", "true"},
                           {"edtTotalizadoresNF", "plainText", ""},
                           {"Button1", "text", "Capturar"},
                           {"Button2", "text", "Sair"}});
    }
    {
        TfrmStatusTroco d(nullptr);
        expectControls(d, {{"", "windowTitle", "Status de troco do dia"},
                           {"Label1", "text", "Valor do troco do dia: R$"},
                           {"edtTroco", "enabled", "false"},
                           {"btnOK", "text", "&Capturar "},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmStatusNumeroItens d(nullptr);
        expectControls(d, {{"", "windowTitle", "Status de número de itens"},
                           {"Label1", "text", "Número de itens do cupom:"},
                           {"edtNumItens", "enabled", "false"},
                           {"btnOK", "text", "&Capturar "}});
    }
    {
        TfrmCNF d(nullptr);
        expectControls(d, {{"", "windowTitle", "Comprovantes Não Fiscais - CNF's"},
                           {"Label1", "text", "Montante das Vendas Não Fiscais:"},
                           {"mmVendas", "readOnly", "true"},
                           {"Label2", "text", "Montante dos Acréscimos:"},
                           {"edtAcrescNF", "enabled", "false"},
                           {"Label3", "text", "Montante dos Descontos:"},
                           {"edtDescNF", "enabled", "false"},
                           {"Label4", "text", "Montante dos Cancelamentos:"},
                           {"edtCancNF", "enabled", "false"},
                           {"btnOK", "text", "&Capturar"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmStatusRelatGerenciais d(nullptr);
        expectControls(d, {{"", "windowTitle", "Status dos Relatórios Gerenciais"},
                           {"Label1", "text", "Relatórios Gerenciais"},
                           {"btCapturar", "text", "Capturar"},
                           {"Button2", "text", "Sair"}});
        // The report table starts with no rows, two headed columns and no editing.
        EXPECT_EQ(d.tbRelatoriosGerenciais->rowCount(), 0);
        EXPECT_EQ(d.tbRelatoriosGerenciais->horizontalHeaderItem(0)->text(), "Indice");
        EXPECT_EQ(d.tbRelatoriosGerenciais->horizontalHeaderItem(1)->text(), QString::fromUtf8("Descrição"));
        EXPECT_EQ(d.tbRelatoriosGerenciais->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

TEST_F(Queries, CouponStatusFillsEachEditThatSucceeded) {
    TfrmStatusCupom d(nullptr);
    lib.setOutText("Tolvo_NumeroCaixa", 0, "001");
    lib.setOutText("Tolvo_NumeroCupom", 0, "000042");
    lib.setOutText("Tolvo_DataHoraUltimoDocumentoMFD", 0, "140226093015");
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001000");
    lib.setOutText("Tolvo_GrandeTotal", 0, "000000000000123456");
    lib.setOutText("Tolvo_UltimoItemVendido", 0, "0003");
    d.edtNroCupom->setText("antes");
    lib.setResult("Tolvo_NumeroCupom", -2);
    d.btnOK->click();
    // Six queries, each followed by a printer status check in this order; the one failing query
    // does not stop the rest.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Tolvo_NumeroCaixa", "Tolvo_VerificaEstadoImpressora",
                                        "Tolvo_NumeroCupom", "Tolvo_VerificaEstadoImpressora",
                                        "Tolvo_DataHoraUltimoDocumentoMFD", "Tolvo_VerificaEstadoImpressora",
                                        "Tolvo_SubTotal", "Tolvo_VerificaEstadoImpressora",
                                        "Tolvo_GrandeTotal", "Tolvo_VerificaEstadoImpressora",
                                        "Tolvo_UltimoItemVendido", "Tolvo_VerificaEstadoImpressora"}));
    EXPECT_EQ(boxes.texts(), std::vector<QString>{kInvalid}) << "one error box, the rest still read";
    EXPECT_EQ(d.edtECF->text(), "001");
    // The edit whose query failed keeps its earlier text.
    EXPECT_EQ(d.edtNroCupom->text(), "antes");
    // The last-document answer is split after six characters: "140226093015" gives the date
    // "140226" and the time "093015".
    EXPECT_EQ(d.edtData->text(), "140226");
    EXPECT_EQ(d.edtHora->text(), "093015");
    EXPECT_EQ(d.edtSubtotal->text(), "00000000001000") << "as returned: no comma put in";
    EXPECT_EQ(d.edtGT->text(), "000000000000123456");
    EXPECT_EQ(d.edtQtdeItens->text(), "0003");
}

TEST_F(Queries, CouponStatusShortDateAnswer) {
    TfrmStatusCupom d(nullptr);
    lib.setOutText("Tolvo_DataHoraUltimoDocumentoMFD", 0, "1402");
    d.btnOK->click();
    // A four-character answer goes entirely to the date and leaves the time empty.
    EXPECT_EQ(d.edtData->text(), "1402");
    EXPECT_EQ(d.edtHora->text(), "");
}

TEST_F(Queries, DateAndTimeShownWhateverTheResult) {
    TfrmDataHora d(nullptr);
    lib.setOutText("Tolvo_DataHoraImpressora", 0, "14/02/26");
    lib.setOutText("Tolvo_DataHoraImpressora", 1, "09:30:15");
    // The result is set to 0 to show it is ignored: both outputs are shown and no box appears.
    lib.setResult("Tolvo_DataHoraImpressora", 0);
    d.Button1->click();
    EXPECT_EQ(d.edtData->text(), "14/02/26");
    EXPECT_EQ(d.edtHora->text(), "09:30:15");
    // No status check follows this query.
    EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_DataHoraImpressora"}) << "not checked";
    EXPECT_TRUE(boxes.boxes.empty());
}

// The memo and single-edit queries: the buffer the library gets, what a success shows, and
// what a failure leaves.
TEST_F(Queries, OneQueryDialogs) {
    // The answer holds commas, a semicolon, a pipe, a tab and one non-ASCII byte, so any splitting
    // at separators, or any reading other than fromAnsi, shows up as a mismatch.
    const std::string separated = "1800,0700;Dinheiro|Cart\xe3o\t12";
    const struct {
        const char *name;
        Factory make;
        const char *button, *display, *function;
        // The size of the output buffer the library must receive.
        size_t length;
        // True when the display is cleared before the query, so a failure empties it; an edit
        // instead keeps its last text.
        bool memo;
        std::string answer;
    } cases[] = {
        {"tax rates", make<TfrmAliquotas>(), "btnOK", "Memo1", "Tolvo_RetornoAliquotas", 79, true, separated},
        {"payment methods", make<TfrmMeiosPgto>(), "btnOK", "Memo1", "Tolvo_VerificaFormasPagamento", 3016,
         true, separated},
        {"non-fiscal totalizers", make<TfrmTotalizadoresNF>(), "Button1", "edtTotalizadoresNF",
         "Tolvo_VerificaTotalizadoresNaoFiscais", 599, true, separated},
        {"change", make<TfrmStatusTroco>(), "btnOK", "edtTroco", "Tolvo_TotalDiaTroco", 14, false,
         "00000000000250"},
        {"item count", make<TfrmStatusNumeroItens>(), "btnOK", "edtNumItens", "Tolvo_UltimoItemVendido", 4,
         false, "0012"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected display is the whole answer converted from ANSI bytes.
        const QString shown = forms::fromAnsi(c.answer);
        auto d = c.make();
        lib.setOutText(c.function, 0, c.answer);
        // Clears the call log only; the preset answer stays.
        lib.clear();
        clickIn(*d, c.button);
        EXPECT_EQ(calls(), (std::vector<std::string>{c.function, "Tolvo_VerificaEstadoImpressora"}));
        EXPECT_EQ(lib.last(c.function)->summary(), "out[" + std::to_string(c.length) + "]");
        EXPECT_EQ(text(*d, c.display), shown) << "one line, not split at any separator";
        // Reading twice still shows the answer once, so each read replaces the text rather than
        // appending to it.
        clickIn(*d, c.button);
        EXPECT_EQ(text(*d, c.display), shown) << "a second read replaces the first";

        lib.setResult(c.function, -2);
        clickIn(*d, c.button);
        // Puts the success result back after the failing click.
        lib.setResult(c.function, 1);
        EXPECT_EQ(text(*d, c.display), c.memo ? QString() : shown)
            << "a memo is cleared first, an edit is kept";
        EXPECT_EQ(boxes.texts(), std::vector<QString>{kInvalid});
        // Emptying the box list lets each case expect exactly one box.
        boxes.clear();
    }
}

// 15 pieces of 14 characters make 210. Each piece is followed by " , ", giving 17 characters per
// piece, so the line is 15 × 17 = 255 and the last piece starts at 14 × 17 = 238.
TEST(SalesLine, PiecesOf14) {
    std::string full;
    for (int k = 1; k <= 15; ++k)
        full += std::string(12, '0') + (k < 10 ? "0" : "") + std::to_string(k);
    ASSERT_EQ(full.size(), 210u);
    const std::string line = dialogs::salesLine(full);
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(0, 34), "00000000000001 , 00000000000002 , ");
    EXPECT_EQ(line.substr(238), "00000000000015 , ");

    // Only whole 14-character pieces are kept: 20 characters give one piece and 13 give none.
    EXPECT_EQ(dialogs::salesLine("12345678901234ABCDEF"), "12345678901234 , ")
        << "the 6 left over are dropped";
    EXPECT_EQ(dialogs::salesLine("1234567890123"), "");
    EXPECT_EQ(dialogs::salesLine(""), "");
}

TEST_F(Queries, NonFiscalAmounts) {
    // The answer is 889 '9' characters with the read fields written over them. Sales start at 405
    // and run 210 characters, then discounts, surcharges and cancellations start at 616, 631 and
    // 646, 14 characters each, each one character after the previous field ends.
    std::string answer(889, '9');
    std::string sales;
    for (int k = 1; k <= 15; ++k)
        sales += std::string(13, '0') + char('A' + k - 1);
    answer.replace(405, 210, sales);
    answer.replace(616, 14, "00000000000100"); // discounts
    answer.replace(631, 14, "00000000000200"); // surcharges
    answer.replace(646, 14, "00000000000300"); // cancellations
    lib.setOutText("Tolvo_VerificaTotalizadoresParciaisMFD", 0, answer);
    TfrmCNF d(nullptr);
    d.btnOK->click();
    const QString line = d.mmVendas->toPlainText();
    // The 210-character sales block becomes one 255-character line with no line break.
    EXPECT_EQ(line.size(), 255);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.startsWith("0000000000000A , 0000000000000B , "));
    EXPECT_TRUE(line.endsWith("0000000000000O , "));
    // Surcharges come from offset 631 and discounts from 616, so reading the offsets the other way
    // round would swap these two edits.
    EXPECT_EQ(d.edtAcrescNF->text(), "00000000000200");
    EXPECT_EQ(d.edtDescNF->text(), "00000000000100");
    EXPECT_EQ(d.edtCancNF->text(), "00000000000300");

    lib.setResult("Tolvo_VerificaTotalizadoresParciaisMFD", -2);
    d.btnOK->click();
    // A failure clears the memo before the query, then stops before the edits, which keep their
    // text.
    EXPECT_EQ(d.mmVendas->toPlainText(), "") << "cleared, then the failure stops";
    EXPECT_EQ(d.edtAcrescNF->text(), "00000000000200") << "the edits keep their text";
    EXPECT_EQ(boxes.texts(), std::vector<QString>{kInvalid});
}

TEST_F(Queries, ManagementReportNamesAppendTwentyRowsPerCapture) {
    lib.setOutText("Tolvo_LeNomeRelatorioGerencial", 0, "  Geral\t ");
    TfrmStatusRelatGerenciais d(nullptr);
    d.btCapturar->click();
    // One capture makes 20 name reads and no status checks. Each read gets a two-digit index from
    // "01" to "20" and a 60-size output buffer.
    ASSERT_EQ(lib.calls.size(), 20u) << "unchecked: no status queries";
    // numbered as the printer prints them, 01 to 20
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(lib.calls[size_t(i)].summary(),
                  "\"" + QString::asprintf("%02d", i + 1).toStdString() + "\",out[60]");
    // A second capture with a blank name and result 0 appends another 20 rows instead of replacing
    // the first ones. Those rows show "-" and no box appears.
    lib.setOutText("Tolvo_LeNomeRelatorioGerencial", 0, "   ");
    lib.setResult("Tolvo_LeNomeRelatorioGerencial", 0);
    d.btCapturar->click();
    QTableWidget *g = d.tbRelatoriosGerenciais;
    // 40 rows in all: the index column repeats 01 to 20, and the first 20 names are "Geral",
    // trimmed of the blanks and the tab.
    ASSERT_EQ(g->rowCount(), 40);
    for (int row = 0; row < 40; ++row) {
        EXPECT_EQ(g->item(row, 0)->text(), QString::asprintf("%02d", row % 20 + 1));
        EXPECT_EQ(g->item(row, 1)->text(), row < 20 ? "Geral" : "-") << row;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Each of the nine exit buttons hides its dialog with no library call and no box.
TEST_F(Queries, ExitButtonsOnlyClose) {
    expectExitsOnly(
        {
            {make<TfrmStatusCupom>(), "btnSair"},
            {make<TfrmDataHora>(), "Button3"},
            {make<TfrmAliquotas>(), "btnSair"},
            {make<TfrmMeiosPgto>(), "btnSair"},
            {make<TfrmTotalizadoresNF>(), "Button2"},
            {make<TfrmStatusTroco>(), "btnSair"},
            {make<TfrmStatusNumeroItens>(), "btnSair"},
            {make<TfrmCNF>(), "btnSair"},
            {make<TfrmStatusRelatGerenciais>(), "Button2"},
        },
        lib, boxes);
}

} // namespace
