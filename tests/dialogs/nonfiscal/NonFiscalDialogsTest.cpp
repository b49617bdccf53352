/*
 * Checks the six non-fiscal dialogs against the recording printer library of the CommandTest
 * fixture. It covers their controls as laid out, the capacity of their memos, the library function
 * and argument summary each button sends, and that their exit buttons only close. It also covers
 * the calls made when the report steps are clicked out of order and repeatedly. Dialogs are built
 * directly or through make<> factories, and the case tables go to the shared expectControls, run
 * and exits helpers. The lib, boxes and calls() state of the fixture then shows what each click
 * reached.
 */
#include "dialogs/nonfiscal/UAbreCNF.h"
#include "dialogs/nonfiscal/UAbreCNFVinc.h"
#include "dialogs/nonfiscal/UEmiteItemNF.h"
#include "dialogs/nonfiscal/UEstornoCNFVinculado.h"
#include "dialogs/nonfiscal/URelatorioGerencial.h"
#include "dialogs/nonfiscal/UTextoLivre.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace dialogtest;

using NonFiscalDialogs = CommandTest;

// An empty control name checks a property of the dialog itself, such as its windowTitle. The last
// customer entry also pins edtCGC as empty when the form opens.
TEST_F(NonFiscalDialogs, ControlsAsDesigned) {
    // The receipt and its reversal share one customer form.
    const std::initializer_list<ControlCase> customer = {
        {"lblCGC", "text", "CGC:"},     {"edtCGC", "maxLength", "30"},   {"lblNome", "text", "Nome:"},
        {"edtNome", "maxLength", "40"}, {"lblEnd", "text", "Endereço:"}, {"edtEnd", "maxLength", "50"},
        {"btnOk", "text", "&Ok"},       {"btnSair", "text", "&Sair"},    {"edtCGC", "text", ""},
    };
    {
        // The title is checked in a call of its own, so the shared customer list serves both
        // dialogs unchanged.
        TfrmAbreCNF d(nullptr);
        expectControls(d, {{"", "windowTitle", "Abrir Cupom Não Fiscal"}});
        expectControls(d, customer);
    }
    {
        TfrmEstornoVinculado d(nullptr);
        expectControls(d, {{"", "windowTitle", "Estorna Comprovante Não Fiscal Vinculado"}});
        expectControls(d, customer);
    }
    {
        TAbreCNFVinc d(nullptr);
        expectControls(d, {{"", "windowTitle", "Abrir Cupom Não fiscal vinculado"},
                           {"lblPag", "text", "Meio de pagamento:"},
                           {"edtPag", "maxLength", "16"},
                           {"lblValor", "text", "Valor:"},
                           {"edtValor", "maxLength", "14"},
                           {"lblCOO", "text", "Número do Cupom:"},
                           {"edtCOO", "maxLength", "6"},
                           {"btnOk", "text", "&Ok"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmEmiteItemNF d(nullptr);
        expectControls(d, {{"", "windowTitle", "Emite Item Não Fiscal"},
                           {"lblCodNF", "text", "Código Não Fiscal:"},
                           {"edtCodNF", "maxLength", "2"},
                           {"lblValor", "text", "Valor:"},
                           {"edtValor", "maxLength", "14"},
                           {"btnConectar", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmTextoLivre d(nullptr);
        expectControls(d, {{"", "windowTitle", "Usa Comprovante Não Fiscal"},
                           {"Label1", "text", "Texto livre:"},
                           {"mmTextoLivre", "plainText", "Linha Livre"},
                           {"btnImprimir", "text", "Imprimir"},
                           {"btnSair", "text", "Sair"}});
    }
    {
        // The code edit's maxLength of 32767 is QLineEdit's default, so no length limit is set on
        // it.
        TfrmRelatorioGerencial d(nullptr);
        expectControls(d, {{"", "windowTitle", "Relatório Gerencial"},
                           {"GroupBox1", "title", "Abre Relatório Gerencial"},
                           {"Label1", "text", "Código:"},
                           {"edtRelatorioGerencial", "text", ""},
                           {"edtRelatorioGerencial", "maxLength", "32767"},
                           {"btnAbrir", "text", "Abrir"},
                           {"GroupBox2", "title", "Usa Realtório Gerencial"},
                           {"Label2", "text", "Texto:"},
                           {"mmTextoRelatorio", "plainText", "Relatorio Gerencial"},
                           {"btnImprimir", "text", "Imprimir"},
                           {"GroupBox3", "title", "Fecha Relatório Gerencial"},
                           {"btnFechar", "text", "Fechar"},
                           {"btnSair", "text", "Sair"}});
        // The parent checks keep each report step's control inside its own group box, not only its
        // caption.
        EXPECT_EQ(d.btnAbrir->parent(), d.GroupBox1);
        EXPECT_EQ(d.mmTextoRelatorio->parent(), d.GroupBox2);
        EXPECT_EQ(d.btnFechar->parent(), d.GroupBox3);
    }
}

// The free-text memo holds at most 492 characters, while the report memo reports -1, which the
// check's message reads as no limit.
TEST_F(NonFiscalDialogs, MemoLimits) {
    TfrmTextoLivre freeText(nullptr);
    EXPECT_EQ(memoCapacity(freeText.mmTextoLivre), 492);
    TfrmRelatorioGerencial report(nullptr);
    EXPECT_EQ(memoCapacity(report.mmTextoRelatorio), -1) << "no limit";
}

// It fills the three customer fields with accented text, so the argument summary shows how
// non-ASCII characters reach the library.
const auto customer = [](auto &d) {
    d.edtCGC->setText("12.345.678/0001-90");
    d.edtNome->setText(QString::fromUtf8("José"));
    d.edtEnd->setText(QString::fromUtf8("Praça XV, 3"));
};
// The é and ç arrive as the single bytes \xe9 and \xe7. The literal is split after \xe7 so that
// the hex escape does not swallow the following "a".
const std::string kCustomer = "\"12.345.678/0001-90\",\"Jos\xe9\",\"Pra\xe7"
                              "a XV, 3\"";

// Each case names a factory, the button to click, the library function expected and its argument
// summary. Empty edits are sent as null rather than as empty strings.
TEST_F(NonFiscalDialogs, Commands) {
    const CommandCase cases[] = {
        {"receipt, empty customer", make<TfrmAbreCNF>(), "btnOk", "Tolvo_AbreRecebimentoNaoFiscalMFD",
         "null,null,null", true},
        {"receipt for a customer", make<TfrmAbreCNF>(customer), "btnOk", "Tolvo_AbreRecebimentoNaoFiscalMFD",
         kCustomer, true},
        {"linked receipt: method, amount, coupon", make<TAbreCNFVinc>([](TAbreCNFVinc &d) {
             // The amount goes out as the typed text "10,00", with no conversion to a number.
             d.edtPag->setText("Dinheiro");
             d.edtValor->setText("10,00");
             d.edtCOO->setText("000123");
         }),
         "btnOk", "Tolvo_AbreComprovanteNaoFiscalVinculado", "\"Dinheiro\",\"10,00\",\"000123\"", true},
        {"linked receipt, empty", make<TAbreCNFVinc>(), "btnOk", "Tolvo_AbreComprovanteNaoFiscalVinculado",
         "null,null,null", true},
        {"receipt entry", make<TfrmEmiteItemNF>([](TfrmEmiteItemNF &d) {
             d.edtCodNF->setText("01");
             d.edtValor->setText("5,00");
         }),
         "btnConectar", "Tolvo_EfetuaRecebimentoNaoFiscalMFD", "\"01\",\"5,00\"", false},
        {"free text, default", make<TfrmTextoLivre>(), "btnImprimir",
         "Tolvo_UsaComprovanteNaoFiscalVinculado", "\"Linha Livre\"", false},
        {"free text, lines", make<TfrmTextoLivre>([](TfrmTextoLivre &d) {
             // Memo lines are sent joined by \r\n, the blank third line is kept, and Ú arrives as
             // the byte \xda.
             d.mmTextoLivre->setPlainText(QString::fromUtf8("Linha 1\nLinha 2\n\nÚltima"));
         }),
         "btnImprimir", "Tolvo_UsaComprovanteNaoFiscalVinculado", "\"Linha 1\r\nLinha 2\r\n\r\n\xdaltima\"",
         false},
        {"reversal, same texts as the receipt", make<TfrmEstornoVinculado>(customer), "btnOk",
         "Tolvo_EstornoNaoFiscalVinculadoMFD", kCustomer, false},
        {"report open, empty code", make<TfrmRelatorioGerencial>(), "btnAbrir",
         "Tolvo_AbreRelatorioGerencialMFD", "null", false},
        {"report open", make<TfrmRelatorioGerencial>([](TfrmRelatorioGerencial &d) {
             d.edtRelatorioGerencial->setText("01");
         }),
         "btnAbrir", "Tolvo_AbreRelatorioGerencialMFD", "\"01\"", false},
        {"report print", make<TfrmRelatorioGerencial>(), "btnImprimir", "Tolvo_RelatorioGerencial",
         "\"Relatorio Gerencial\"", false},
        {"report print, lines", make<TfrmRelatorioGerencial>([](TfrmRelatorioGerencial &d) {
             // Two lines give "A\r\nB", with no trailing line break added.
             d.mmTextoRelatorio->setPlainText("A\nB");
         }),
         "btnImprimir", "Tolvo_RelatorioGerencial", "\"A\r\nB\"", false},
        {"report close", make<TfrmRelatorioGerencial>(), "btnFechar", "Tolvo_FechaRelatorioGerencial", "",
         false},
    };
    // run performs each case in turn on the shared fixture.
    for (const auto &c : cases)
        run(c);
}

// Every one of the six dialogs is checked through its own factory.
TEST_F(NonFiscalDialogs, ExitButtonsOnlyClose) {
    for (const Factory &f :
         {make<TfrmAbreCNF>(), make<TAbreCNFVinc>(), make<TfrmEmiteItemNF>(), make<TfrmTextoLivre>(),
          make<TfrmEstornoVinculado>(), make<TfrmRelatorioGerencial>()})
        exits(f);
}

// Each button click is followed by a Tolvo_VerificaEstadoImpressora call. The dialog keeps no
// open/printed/closed state, so every step reaches the printer in any order.
TEST_F(NonFiscalDialogs, ReportStepsInAnyOrderAndAsOftenAsWanted) {
    TfrmRelatorioGerencial d(nullptr);
    d.show();
    d.btnFechar->click(); // closing with no report opened here still asks the printer
    d.btnImprimir->click();
    d.btnImprimir->click();
    d.btnAbrir->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "Tolvo_FechaRelatorioGerencial", "Tolvo_VerificaEstadoImpressora",
                           "Tolvo_RelatorioGerencial", "Tolvo_VerificaEstadoImpressora",
                           "Tolvo_RelatorioGerencial", "Tolvo_VerificaEstadoImpressora",
                           "Tolvo_AbreRelatorioGerencialMFD", "Tolvo_VerificaEstadoImpressora"}));
    // Indexes 2 and 4 are the two print calls, with status checks at 1 and 3 between them, so both
    // printed the same memo text.
    EXPECT_EQ(lib.calls[2].summary(), lib.calls[4].summary()) << "the same text twice";
    EXPECT_EQ(d.mmTextoRelatorio->toPlainText(), "Relatorio Gerencial")
        << "the text stays for the next print";
    // None of these four clicks raised a message box.
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
