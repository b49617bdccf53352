/*
 * Checks the document-printer dialogs (check printing, authentication and paper cutting) and the
 * helpers bankNames and authenticationLimit. They use CommandTest's fixture, with its fake
 * library, recorded boxes, status panel and temporary directory, but not its run() table, because
 * these commands end differently. Cutting and authentication end in their own done box, while
 * check printing sends no status query and shows nothing on success. The check tests keep one
 * dialog per fixture and let it become active through the event loop, since its bank list is
 * filled on activation from Cheques.ini.
 */
#include "base/Convert.h"
#include "dialogs/docprinter/BankList.h"
#include "dialogs/docprinter/TypingLimit.h"
#include "dialogs/docprinter/UAutenticaDocumento.h"
#include "dialogs/docprinter/UCortarPapel.h"
#include "dialogs/docprinter/UImprimeCheque.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace dialogtest;

using DocPrinterDialogs = CommandTest;

// Collects a combo's items in order so whole lists can be compared.
QStringList listed(const QComboBox *c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

TEST_F(DocPrinterDialogs, ControlsAsDesigned) {
    {
        TfrmImprimeCheque d(nullptr);
        // The bank combo starts editable, with the caption "Bancos" as its text and no items;
        // items only arrive on activation.
        expectControls(d, {{"", "windowTitle", "Imprime Cheque"},
                           {"Label1", "text", "Banco:"},
                           {"cbxBancos", "currentText", "Bancos"},
                           {"cbxBancos", "editable", "true"},
                           {"cbxBancos", "count", "0"},
                           {"Label2", "text", "Valor:"},
                           {"edtValor", "maxLength", "14"},
                           {"Label3", "text", "Favorecido:"},
                           {"edtFavorecido", "maxLength", "45"},
                           {"Label4", "text", "Cidade:"},
                           {"edtCidade", "maxLength", "27"},
                           {"Label5", "text", "Data:"},
                           {"dtpData", "date", "2007-07-30"},
                           {"Label6", "text", "Mensagem:"},
                           {"mmMensagem", "plainText", ""},
                           {"btnImprimir", "text", "Imprimir"},
                           {"btnSair", "text", "Sair"}});
        // memoCapacity types 1000 characters after the empty text; 120 means the memo kept 120
        // characters in all.
        EXPECT_EQ(memoCapacity(d.mmMensagem), 120);
    }
    {
        TfrmAutenticaDocumento d(nullptr);
        // The line-count combo holds 51 entries with none chosen, so its text starts empty.
        expectControls(d, {{"", "windowTitle", "Autenticar Documento"},
                           {"Label1", "text", "Salto de Linha:"},
                           {"cbNumSaltoLinhas", "editable", "true"},
                           {"cbNumSaltoLinhas", "count", "51"},
                           {"cbNumSaltoLinhas", "currentIndex", "-1"},
                           {"cbNumSaltoLinhas", "currentText", ""},
                           {"edtTextoAutenticacaoLabel", "text", "Texto Autenticação:"},
                           {"edtTextoAutenticacao", "text", ""},
                           {"edtTextoAutenticacao", "maxLength", "32767"},
                           {"Button1", "text", "Autenticar"},
                           {"Button2", "text", "Sair"}});
        // Entries are zero-padded to two digits, "00" to "50", so index 7 reads "07".
        const QStringList items = listed(d.cbNumSaltoLinhas);
        EXPECT_EQ(items.first(), "00");
        EXPECT_EQ(items[7], "07");
        EXPECT_EQ(items.last(), "50");
    }
    {
        TfrmCortarPapel d(nullptr);
        expectControls(d, {{"", "windowTitle", "Cortar Papel"},
                           {"GroupBox1", "title", "Tipo Corte"},
                           {"rdParcial", "text", "Parcial"},
                           {"rdParcial", "checked", "false"},
                           {"rdTotal", "text", "Total"},
                           {"rdTotal", "checked", "false"},
                           {"Button1", "text", "Cortar"},
                           {"Button2", "text", "Sair"}});
        // rdParcial lies inside GroupBox1 and both radios start unchecked, so there is no default
        // cut.
        EXPECT_EQ(d.rdParcial->parent(), d.GroupBox1);
        d.rdTotal->setChecked(true);
        d.rdParcial->setChecked(true);
        EXPECT_FALSE(d.rdTotal->isChecked()) << "the two exclude each other";
    }
}

TEST(BankList, SectionHeadersOnly) {
    using Names = std::vector<std::string>;
    // Only the text between a [ and its ] is kept, spaces and line breaks included, and key lines
    // are ignored; for the zero-byte case the content is cut to "[001]\n[2", whose unmatched [
    // ends the scan and leaves only 001.
    const struct {
        const char *name;
        std::string content;
        Names banks;
    } cases[] = {
        {"three sections with keys",
         "[001]\r\nNome=Banco do Brasil\r\nValor=1,30,16\r\n[237]\r\nNome=Bradesco\r\n[ Caixa 104 "
         "]\r\nLinhas=9\r\n",
         {"001", "237", " Caixa 104 "}},
        {"no sections", "Nome=Banco do Brasil\nValor=1,30,16\n", {}},
        {"empty file", "", {}},
        {"brackets across lines", "[00\n1]x=[y]", {"00\n1", "y"}},
        {"a ] before its [ shifts every later pair", "a]b[001]c[237]", {"", ""}},
        {"a stray ] at the end is never reached", "[001]\n[237]\n]", {"001", "237"}},
        {"a [ without ] ends the scan", "[001]\n[237\nx=1\n", {"001"}},
        {"reading stops at a zero byte",
         std::string("[001]\n[2", 8) + std::string("\0"
                                                   "37]\n[341]\n",
                                                   11),
         {"001"}},
        {"empty brackets", "[]", {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dialogs::bankNames(c.content), c.banks) << c.name;
}

class CheckDialog : public CommandTest {
protected:
    // One dialog per test, made active through showUp.
    TfrmImprimeCheque d{nullptr};
    // The dialog is shown and becomes active.
    void showUp() {
        d.show();
        // Lets the activation, which fills the bank list, be handled before the test looks at the
        // list.
        QCoreApplication::processEvents();
    }
};

TEST_F(CheckDialog, BankListFilledOnceWhenShownTheEditKeepingItsText) {
    dir.write("Cheques.ini",
              "[001]\r\nNome=Banco do Brasil\r\n[237]\r\nNome=Bradesco\r\n[341]\r\nNome=Itau\r\n");
    showUp();
    EXPECT_EQ(listed(d.cbxBancos), (QStringList{"001", "237", "341"}));
    // Filling adds items without choosing one, so the editable text stays "Bancos".
    EXPECT_EQ(d.cbxBancos->currentText(), "Bancos");
    d.hide();
    showUp();
    // Showing again does not refill: the list is filled on the first activation only.
    EXPECT_EQ(d.cbxBancos->count(), 3) << "active once";
    d.FormActivate();
    // A direct call reads the file again and appends the same three names, giving 6, so each run
    // of FormActivate adds rather than replaces.
    EXPECT_EQ(d.cbxBancos->count(), 6) << "appended, not replaced";
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(lib.calls.empty());
}

TEST_F(CheckDialog, MissingFileShowsItsBoxAndLeavesTheListEmpty) {
    // No Cheques.ini was written to the temporary directory, so activation reports it with a box
    // and leaves the combo empty.
    showUp();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QString::fromUtf8("Arquivo não Encontrado"));
    EXPECT_EQ(boxes.boxes[0].text,
              QString::fromUtf8("Arquivo Cheques.ini não encontrado no diretório da aplicação"));
    EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
    EXPECT_EQ(d.cbxBancos->count(), 0);
    EXPECT_EQ(d.cbxBancos->currentText(), "Bancos");
}

TEST_F(CheckDialog, PrintsTheEightTextsDirectly) {
    dir.write("Cheques.ini", "[001]\n[237]\n");
    showUp();
    d.btnImprimir->click();
    // Exactly one call: unlike the other commands, check printing is not followed by a status
    // query.
    ASSERT_EQ(calls(), std::vector<std::string>{"Tolvo_ImprimeChequeMFD"}) << "no status query";
    // Untouched, the bank argument is the caption "Bancos", the empty edits and memo go as null,
    // the designed date goes as dd/MM/yyyy, and the last two arguments are "0".
    EXPECT_EQ(lib.calls[0].summary(), "\"Bancos\",null,null,null,\"30/07/2007\",null,\"0\",\"0\"")
        << "untouched: the edit's text and the stored date";

    lib.clear();
    // Index 1 is "237", the second section of the file.
    d.cbxBancos->setCurrentIndex(1);
    d.edtValor->setText("1.234,56");
    d.edtFavorecido->setText(QString::fromUtf8("João da Silva"));
    d.edtCidade->setText(QString::fromUtf8("São Paulo"));
    d.dtpData->setDate(QDate(2026, 12, 1));
    d.mmMensagem->setPlainText("Linha 1\nLinha 2");
    d.btnImprimir->click();
    // The memo's line break reaches the library as \r\n.
    EXPECT_EQ(lib.calls[0].summary(),
              "\"237\",\"1.234,56\",\"Jo\xe3o da Silva\",\"S\xe3o Paulo\",\"01/12/2026\","
              "\"Linha 1\r\nLinha 2\",\"0\",\"0\"");

    lib.clear();
    // Typed text is passed as it stands, with no matching against the listed banks.
    d.cbxBancos->setEditText("999 digitado");
    d.btnImprimir->click();
    EXPECT_EQ(lib.calls[0].args[0].text, "999 digitado");
    EXPECT_TRUE(boxes.boxes.empty()) << "nothing shown on success";
    EXPECT_EQ(callLog(), "") << "not through the call log";
}

TEST_F(CheckDialog, RefusalShowsThePrintersCodeAndLeavesTheStatusBarAlone) {
    showUp();
    boxes.clear();
    statusPanel.setText("antes");
    // Result 0 is a refusal: the dialog asks Tolvo_RetornoImpressora for code 71 and its text,
    // shows them on two lines, and sends no status query, so the panel keeps "antes".
    lib.setResult("Tolvo_ImprimeChequeMFD", 0);
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 71);
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Banco nao cadastrado");
    d.btnImprimir->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_ImprimeChequeMFD", "Tolvo_RetornoImpressora"}));
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8("Erro Nº 71\r\nBanco nao cadastrado")});
    EXPECT_EQ(statusPanel.text(), "antes");
    EXPECT_TRUE(d.isVisible());
}

TEST(TypingLimits, AuthenticationRoom) {
    // The room is 50 minus the line count, floored at 0: 5 gives 45, 60 gives 0, and -5 gives 55.
    const struct { int lines, limit; } cases[] = {{0, 50}, {5, 45}, {49, 1}, {50, 0}, {60, 0}, {-5, 55}};
    for (const auto &c : cases)
        EXPECT_EQ(dialogs::authenticationLimit(c.lines), c.limit) << c.lines;
}

class Authentication : public CommandTest {
protected:
    TfrmAutenticaDocumento d{nullptr};
    // How many characters the operator gets into the text, typing one at a time.
    int room() {
        const QString before = d.edtTextoAutenticacao->text();
        // Inserts 100 single characters as typing would, then restores the text; if all 100 got
        // in, nothing was refused and the result is -1.
        for (int i = 0; i < 100; ++i)
            d.edtTextoAutenticacao->insert("x");
        const int got = int(d.edtTextoAutenticacao->text().size());
        d.edtTextoAutenticacao->setText(before);
        return got >= int(before.size()) + 100 ? -1 : got;
    }
};

TEST_F(Authentication, LineCountLimitsTheText) {
    const struct {
        const char *chosen;
        int room; // -1: no limit
    } cases[] = {{"05", 45}, {"00", 50}, {"50", -1}, {"49", 1}, {"7", 43}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        d.cbNumSaltoLinhas->setEditText(c.chosen);
        EXPECT_EQ(room(), c.room);
    }
    // Picked from the list the same way.
    d.cbNumSaltoLinhas->setCurrentIndex(10);
    EXPECT_EQ(room(), 40);
}

TEST_F(Authentication, NotANumberRaisesAndKeepsTheLimit) {
    d.cbNumSaltoLinhas->setEditText("05");
    for (const char *bad : {"a", "", "0a"}) {
        SCOPED_TRACE(bad);
        // A text that is not a number throws out of the change handler, and the limit from "05"
        // stays at 45.
        EXPECT_THROW(d.cbNumSaltoLinhas->setEditText(bad), base::ConvertError);
        EXPECT_EQ(room(), 45);
    }
}

TEST_F(Authentication, ANewLimitStopsTypingButCutsNothing) {
    d.cbNumSaltoLinhas->setEditText("00");
    d.edtTextoAutenticacao->setText(QString(48, 'a'));
    // Lowering the limit to 45 cuts none of the 48 characters already there.
    d.cbNumSaltoLinhas->setEditText("05");
    EXPECT_EQ(d.edtTextoAutenticacao->text().size(), 48);
    d.edtTextoAutenticacao->insert("b");
    EXPECT_EQ(d.edtTextoAutenticacao->text().size(), 48) << "no further typing";
    d.edtTextoAutenticacao->backspace();
    d.edtTextoAutenticacao->backspace();
    d.edtTextoAutenticacao->insert("b");
    // Two backspaces leave 46, still over 45, so the b is refused again.
    EXPECT_EQ(d.edtTextoAutenticacao->text().size(), 46) << "shrinks towards the limit";
    for (int i = 0; i < 3; ++i)
        d.edtTextoAutenticacao->backspace();
    d.edtTextoAutenticacao->insert("cc");
    // Three more leave 43, and "cc" fits exactly, bringing the text to 45.
    EXPECT_EQ(d.edtTextoAutenticacao->text(), QString(43, 'a') + "cc");
}

TEST_F(DocPrinterDialogs, Commands) {
    // Success ends in the done box; the table's runner expects the shared success box, so
    // the done box is looked at here.
    const struct {
        const char *name;
        Factory make;
        const char *button, *function;
        std::string args;
    } cases[] = {
        {"authentication as shown in the combo", make<TfrmAutenticaDocumento>([](TfrmAutenticaDocumento &d) {
             d.cbNumSaltoLinhas->setCurrentIndex(5);
             d.edtTextoAutenticacao->setText(QString::fromUtf8("Autenticação 123"));
         }),
         "Button1", "Tolvo_AutenticacaoMFD", "\"05\",\"Autentica\xe7\xe3o 123\""},
        {"authentication with nothing chosen", make<TfrmAutenticaDocumento>(), "Button1",
         "Tolvo_AutenticacaoMFD", "null,null"},
        {"cut with neither chosen is a full cut", make<TfrmCortarPapel>(), "Button1",
         "Tolvo_AcionaGuilhotinaMFD", "0"},
        {"partial cut", make<TfrmCortarPapel>([](TfrmCortarPapel &d) { d.rdParcial->setChecked(true); }),
         "Button1", "Tolvo_AcionaGuilhotinaMFD", "1"},
        {"full cut", make<TfrmCortarPapel>([](TfrmCortarPapel &d) { d.rdTotal->setChecked(true); }),
         "Button1", "Tolvo_AcionaGuilhotinaMFD", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = c.make();
        d->show();
        // Success (1) then failure (-2) on the same dialog: both end with the status query and
        // exactly one box, the done box titled "Demo Zel" or the -2 error text.
        for (int32_t result : {1, -2}) {
            lib.clear();
            boxes.clear();
            lib.setResult(c.function, result);
            clickIn(*d, c.button);
            EXPECT_EQ(calls(), (std::vector<std::string>{c.function, "Tolvo_VerificaEstadoImpressora"}));
            EXPECT_EQ(lib.calls[0].summary(), c.args);
            ASSERT_EQ(boxes.boxes.size(), 1u);
            if (result == 1) {
                EXPECT_EQ(boxes.boxes[0].title, "Demo Zel");
                EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Operação Realizada com Sucesso"));
                EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
            } else {
                EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Erro Nº -2 - Parâmetro inválido"));
            }
            EXPECT_TRUE(d->isVisible());
        }
    }
}

TEST_F(DocPrinterDialogs, ExitButtonsOnlyClose) {
    // With the file present, the check dialog's activation shows no missing-file box.
    dir.write("Cheques.ini", "[001]\n");
    for (auto [factory, button] : {std::pair{make<TfrmImprimeCheque>(), "btnSair"},
                                   std::pair{make<TfrmAutenticaDocumento>(), "Button2"},
                                   std::pair{make<TfrmCortarPapel>(), "Button2"}}) {
        auto d = factory();
        d->show();
        // Activation runs before the clears, so any calls or boxes it causes are not counted
        // against the exit button.
        QCoreApplication::processEvents();
        lib.clear();
        boxes.clear();
        clickIn(*d, button);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(lib.calls.empty());
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

} // namespace
