/*
 * Tests three fiscal-printer identity dialogs against the fake library `lib`, which records calls
 * and serves preset answers, and the `boxes` recorder, which collects message boxes. Each test
 * presets answers or results on the fake and clicks a capture button. It then compares the
 * recorded call order, the buffer summaries, the edits or grid cells the dialog filled, and any
 * error boxes. The comma splitter behind the last-Z grid is tested on its own first. A final group
 * sends raw mouse and key events to check that the grid's key column acts as a fixed column.
 */
#include "dialogs/status/QueryText.h"
#include "dialogs/status/UDadosCliche.h"
#include "dialogs/status/UDadosECF.h"
#include "dialogs/status/UDadosUltimaRedZ.h"
#include "tests/dialogs/coupon/DialogCases.h"
#include "tests/dialogs/status/ExitButtons.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace dialogtest;
using Fields = std::vector<std::string>;

// The error box text every test here expects when a query returns -2 on the fake.
const QString kInvalid = QString::fromUtf8("Erro Nº -2 - Parâmetro inválido");

class Identity : public CommandTest {};

// commaFields splits at every comma and trims each piece, so n commas always give n+1 fields,
// empty ones included: "1,2," gives "1", "2" and "", and ",," gives three empty fields.
TEST(CommaFields, SplitAndTrimmed) {
    const struct {
        const char *name;
        std::string text;
        Fields fields;
    } cases[] = {
        {"three fields", "00,0001,0002", {"00", "0001", "0002"}},
        {"blanks and controls around", " 12 ,\t34\r\n, 5", {"12", "34", "5"}},
        {"a trailing comma gives an empty last field", "1,2,", {"1", "2", ""}},
        {"no comma: one field", "abc", {"abc"}},
        {"empty: one empty field", "", {""}},
        {"blank: one empty field", "     ", {""}},
        {"commas only", ",,", {"", "", ""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dialogs::commaFields(c.text), c.fields) << c.name;
    // The string is built with an explicit length of 7 so the leading NUL is kept; trimControls
    // strips it along with the outer blanks and the 0x1f, while the space between x and y stays.
    EXPECT_EQ(dialogs::trimControls(std::string("\0 x y \x1f", 7)), "x y");
}

TEST_F(Identity, ControlsAsDesigned) {
    {
        TfrmDadosECF d(nullptr);
        expectControls(d, {{"", "windowTitle", "Dados do Emissor de Cupom Fiscal"},
                           {"Label1", "text", "Marca:"},
                           {"Label2", "text", "Modelo:"},
                           {"Label3", "text", "Versão do Software Básico:"},
                           {"Label4", "text", "Número de Série:"},
                           {"GroupBox1", "title", "Dados Software Básico"},
                           {"Label5", "text", "Data Gravação:"},
                           {"Label6", "text", "Hora Gravação:"},
                           {"Label7", "text", "Grande Total:"},
                           {"Label8", "text", "Numero de Proprietários:"},
                           {"Label9", "text", "Cod. Nacional de Identificação:"},
                           {"edtMarca", "enabled", "true"},
                           {"edtMarca", "readOnly", "false"},
                           {"btnOK", "text", "&Capturar"},
                           {"btnSair", "text", "&Sair"}});
        // The software-basic date and time edits must sit inside the group box, not directly on
        // the dialog.
        EXPECT_EQ(d.edtDataSoftBasico->parent(), d.GroupBox1);
        EXPECT_EQ(d.edtHoraSoftBasico->parent(), d.GroupBox1);
    }
    {
        TfrmDadosCliche d(nullptr);
        expectControls(d, {{"", "windowTitle", "Dados do Proprietário (Clichê)"},
                           {"Label1", "text", "ECF:"},
                           {"edtECF", "enabled", "true"},
                           {"edtECF", "maxLength", "30"},
                           {"Label2", "text", "CNPJ:"},
                           {"edtCNPJ", "enabled", "false"},
                           {"Label3", "text", "I.E.:"},
                           {"edtIE", "enabled", "false"},
                           {"Label4", "text", "I.M.:"},
                           {"edtIM", "enabled", "false"},
                           {"Label5", "text", "Loja:"},
                           {"edtLoja", "maxLength", "80"},
                           {"Label6", "text", "Clichê:"},
                           {"Memo1", "readOnly", "false"},
                           {"btnOk", "text", "&Capturar"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmDadosUltimaRedZ d(nullptr);
        expectControls(d, {{"", "windowTitle", "Dados da ultima redução Z"},
                           {"Button1", "text", "Capturar"},
                           {"Button2", "text", "Sair"}});
        QTableWidget *g = d.grdDadosReducao;
        // The grid comes with 37 keys in column 0. Its value column starts with an empty cell in
        // row 0 and a single space in rows 1 to 36, which the later grid tests use to tell written
        // cells from kept ones.
        ASSERT_EQ(g->rowCount(), 37);
        EXPECT_TRUE(g->horizontalHeader()->isHidden()) << "no title row";
        EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(g->item(0, 0)->text(), QString::fromUtf8("Modo de redução Z"));
        EXPECT_EQ(g->item(2, 0)->text(), QString::fromUtf8("Contador de redução z"));
        EXPECT_EQ(g->item(13, 0)->text(),
                  QString::fromUtf8("Contador de comprovantes de débito ou crédito não emitidos"));
        EXPECT_EQ(g->item(35, 0)->text(), QString::fromUtf8("Alíquotas tributárias"));
        EXPECT_EQ(g->item(36, 0)->text(), QString::fromUtf8("Data do movimento"));
        EXPECT_EQ(g->item(0, 1)->text(), "");
        for (int row = 1; row < 37; ++row)
            EXPECT_EQ(g->item(row, 1)->text(), " ") << row;
    }
}

// The grid of the last Z: field n to row n; rows past the answer keep their values.
TEST_F(Identity, LastReductionGrid) {
    // fields37 is " 1 , 2 , ... , 37 ": 37 padded fields that the grid must show trimmed. fields38
    // adds a 38th field, "extra".
    std::string fields37, fields38;
    for (int n = 1; n <= 37; ++n)
        fields37 += (n > 1 ? "," : "") + std::string(" ") + std::to_string(n) + " ";
    fields38 = fields37 + ",extra";
    // Each case gives the answer the fake writes, the row count expected afterwards, and some
    // (row, value) cells to check; rows not listed are not checked.
    const struct {
        const char *name;
        std::string answer;
        int rows;
        std::vector<std::pair<int, QString>> values; // row (from 0), value
    } cases[] = {
        {"three fields", "00,0001,0002", 37, {{0, "00"}, {1, "0001"}, {2, "0002"}, {3, " "}, {36, " "}}},
        {"37 fields fill every row", fields37, 37, {{0, "1"}, {35, "36"}, {36, "37"}}},
        {"a 38th field adds a row without a key", fields38, 38, {{36, "37"}, {37, "extra"}}},
        {"a trailing comma: an empty last field", "00,0001,", 37, {{1, "0001"}, {2, ""}, {3, " "}}},
        {"a blank buffer: row 1 emptied, the others kept", "", 37, {{0, ""}, {1, " "}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmDadosUltimaRedZ d(nullptr);
        // Row 0 is preset to "old" so that even the blank-answer case shows row 0 being
        // overwritten, there with an empty string.
        d.grdDadosReducao->item(0, 1)->setText("old");
        if (!c.answer.empty())
            lib.setOutText("Tolvo_DadosUltimaReducaoMFD", 0, c.answer);
        else
            lib.setResult("Tolvo_DadosUltimaReducaoMFD", 0); // writes nothing, and fails silently
        // Clearing keeps the preset answer but empties the call log, so only the click's calls are
        // compared.
        lib.clear();
        d.Button1->click();
        // Putting back result 1 and an empty answer after the click makes each case start from the
        // same fake. The blank case relies on this, since it sets only the result.
        lib.setResult("Tolvo_DadosUltimaReducaoMFD", 1);
        lib.setOutText("Tolvo_DadosUltimaReducaoMFD", 0, "");
        // Only this one query is made: no status check follows it, unlike the owner-data queries.
        EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_DadosUltimaReducaoMFD"});
        // The library gets a single output buffer, recorded as size 1279.
        EXPECT_EQ(lib.calls[0].summary(), "out[1279]");
        QTableWidget *g = d.grdDadosReducao;
        ASSERT_EQ(g->rowCount(), c.rows);
        for (const auto &[row, value] : c.values)
            EXPECT_EQ(g->item(row, 1)->text(), value) << "row " << row + 1;
        EXPECT_EQ(g->item(0, 0)->text(), QString::fromUtf8("Modo de redução Z")) << "keys stay";
        // The row added for a 38th field has an empty key cell.
        if (c.rows == 38) {
            EXPECT_EQ(g->item(37, 0)->text(), "");
        }
        // No box appears, not even for the blank buffer returned with result 0.
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

TEST_F(Identity, OwnerDataQueriesInOrderAndTheMemoGrows) {
    lib.setOutText("Tolvo_NumeroCaixa", 0, "001");
    lib.setOutText("Tolvo_NumeroLoja", 0, "0001");
    lib.setOutText("Tolvo_ClicheProprietario", 0, "LOJA VIRTUAL LTDA");
    lib.setOutText("Tolvo_CGC_IE", 0, "11.222.333/0001-81");
    lib.setOutText("Tolvo_CGC_IE", 1, "111.222.333.444");
    lib.setOutText("Tolvo_InscricaoMunicipalMFD", 0, "12345");
    TfrmDadosCliche d(nullptr);
    d.btnOk->click();
    // Each of the five queries is followed by a printer status check, in this order.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "Tolvo_NumeroCaixa", "Tolvo_VerificaEstadoImpressora", "Tolvo_NumeroLoja",
                           "Tolvo_VerificaEstadoImpressora", "Tolvo_ClicheProprietario",
                           "Tolvo_VerificaEstadoImpressora", "Tolvo_CGC_IE", "Tolvo_VerificaEstadoImpressora",
                           "Tolvo_InscricaoMunicipalMFD", "Tolvo_VerificaEstadoImpressora"}));
    EXPECT_EQ(lib.last("Tolvo_NumeroCaixa")->summary(), "out[4]");
    EXPECT_EQ(lib.last("Tolvo_NumeroLoja")->summary(), "out[4]");
    EXPECT_EQ(lib.last("Tolvo_ClicheProprietario")->summary(), "out[186]");
    // CGC_IE fills two buffers, 18 then 15, which go to the CNPJ and I.E. edits.
    EXPECT_EQ(lib.last("Tolvo_CGC_IE")->summary(), "out[18],out[15]");
    EXPECT_EQ(lib.last("Tolvo_InscricaoMunicipalMFD")->summary(), "out[20]");
    EXPECT_EQ(d.edtECF->text(), "001");
    EXPECT_EQ(d.edtLoja->text(), "0001");
    EXPECT_EQ(d.edtCNPJ->text(), "11.222.333/0001-81");
    EXPECT_EQ(d.edtIE->text(), "111.222.333.444");
    EXPECT_EQ(d.edtIM->text(), "12345");
    // A second capture appends the cliché again. The memo starts with one empty line and each
    // successful read adds the name as a new line, so two clicks give "\nLOJA VIRTUAL LTDA\nLOJA
    // VIRTUAL LTDA".
    d.btnOk->click();
    EXPECT_EQ(d.Memo1->toPlainText(), "\nLOJA VIRTUAL LTDA\nLOJA VIRTUAL LTDA")
        << "below the empty line it starts with";
}

TEST_F(Identity, OwnerDataFailuresEachReportedTheRestStillRun) {
    TfrmDadosCliche d(nullptr);
    d.edtECF->setText("antes");
    d.edtCNPJ->setText("cnpj");
    lib.setResult("Tolvo_NumeroCaixa", -2);
    lib.setResult("Tolvo_ClicheProprietario", -2);
    lib.setResult("Tolvo_CGC_IE", -2);
    lib.setOutText("Tolvo_NumeroLoja", 0, "0007");
    d.btnOk->click();
    // Each failing query raises its own box, three in all, and does not stop the later ones: the
    // store number still fills its edit and the municipal registration is still asked once.
    EXPECT_EQ(boxes.texts(), std::vector<QString>(3, kInvalid));
    // Edits whose query failed keep their earlier text rather than being cleared, and a failed
    // cliché read adds nothing to the memo.
    EXPECT_EQ(d.edtECF->text(), "antes");
    EXPECT_EQ(d.edtCNPJ->text(), "cnpj");
    EXPECT_EQ(d.edtLoja->text(), "0007");
    EXPECT_EQ(d.Memo1->toPlainText(), "") << "nothing added";
    EXPECT_EQ(lib.count("Tolvo_InscricaoMunicipalMFD"), 1);
}

class PrinterIdentity : public Identity {
protected:
    // Presets an answer for every query the printer dialog makes, so each test below changes only
    // results.
    void SetUp() override {
        Identity::SetUp();
        lib.setOutText("Tolvo_MarcaModeloTipoImpressoraMFD", 0, "TOLVO");
        lib.setOutText("Tolvo_MarcaModeloTipoImpressoraMFD", 1, "ECF VIRTUAL");
        lib.setOutText("Tolvo_VersaoFirmware", 0, "01.00.00");
        lib.setOutText("Tolvo_NumeroSerie", 0, "TV0000000000000000001");
        lib.setOutText("Tolvo_GrandeTotal", 0, "000000000000001000");
        lib.setOutText("Tolvo_NumeroSubstituicoesProprietario", 0, "0001");
        lib.setOutText("Tolvo_DataHoraSoftwareBasico", 0, "010126");
        lib.setOutText("Tolvo_DataHoraSoftwareBasico", 1, "120000");
        lib.setOutText("Tolvo_LeCodigoNacionalIdentificacaoECF", 0, "123456");
    }
};

TEST_F(PrinterIdentity, FilledWhenTheLastQuerySucceeds) {
    TfrmDadosECF d(nullptr);
    d.btnOK->click();
    EXPECT_EQ(d.edtMarca->text(), "TOLVO");
    EXPECT_EQ(d.edtModelo->text(), "ECF VIRTUAL");
    EXPECT_EQ(d.edtVersao->text(), "01.00.00");
    EXPECT_EQ(d.edtGrandeTotal->text(), "000000000000001000");
    EXPECT_EQ(d.edtNumProprietarios->text(), "0001");
    EXPECT_EQ(d.edtDataSoftBasico->text(), "010126");
    EXPECT_EQ(d.edtHoraSoftBasico->text(), "120000");
    EXPECT_EQ(d.edtCNI->text(), "123456");
    // Only checks that the serial number edit got some text.
    EXPECT_FALSE(d.edtNroSerie->text().isEmpty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PrinterIdentity, LastQueryFailingLeavesAllEightButNotTheCode) {
    TfrmDadosECF d(nullptr);
    lib.setResult("Tolvo_DataHoraSoftwareBasico", -2);
    d.btnOK->click();
    // With the software-basic date and time query failing, one box appears and all eight edits end
    // up empty, even though their own queries succeeded. The identification code is still shown.
    EXPECT_EQ(boxes.texts(), std::vector<QString>{kInvalid});
    for (QLineEdit *e : {d.edtMarca, d.edtModelo, d.edtVersao, d.edtNroSerie, d.edtGrandeTotal,
                         d.edtNumProprietarios, d.edtDataSoftBasico, d.edtHoraSoftBasico})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(d.edtCNI->text(), "123456");
}

TEST_F(PrinterIdentity, EarlierQueriesFailingStillFillFromTheLast) {
    TfrmDadosECF d(nullptr);
    lib.setResult("Tolvo_VersaoFirmware", -2);
    lib.setResult("Tolvo_NumeroSerie", -2);
    d.btnOK->click();
    EXPECT_EQ(boxes.texts(), std::vector<QString>(2, kInvalid));
    // The firmware and serial failures give two boxes, yet the brand still fills, because filling
    // follows the result of the last query.
    EXPECT_EQ(d.edtMarca->text(), "TOLVO") << "the last query decides";
}

TEST_F(PrinterIdentity, IdentificationCodeFailingIsSilent) {
    TfrmDadosECF d(nullptr);
    d.edtCNI->setText("antes");
    // A result of 0 here leaves the edit with its old text and raises no box, though the call is
    // still made.
    lib.setResult("Tolvo_LeCodigoNacionalIdentificacaoECF", 0);
    d.btnOK->click();
    EXPECT_EQ(d.edtCNI->text(), "antes");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_NE(callLog().find("Tolvo_LeCodigoNacionalIdentificacaoECF"), std::string::npos);
}

// Each exit button hides its dialog with no library call and no box.
TEST_F(Identity, ExitButtonsOnlyClose) {
    expectExitsOnly({{make<TfrmDadosECF>(), "btnSair"},
                     {make<TfrmDadosCliche>(), "btnSair"},
                     {make<TfrmDadosUltimaRedZ>(), "Button2"}},
                    lib, boxes);
}

} // namespace

namespace {

// Sends a left-button press and then a release at a widget-local point, with the global position
// mapped from the widget. The release carries no held buttons.
void clickAt(QWidget *w, QPoint at) {
    const QPointF p(at), g(w->mapToGlobal(at));
    QMouseEvent down(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QApplication::sendEvent(w, &up);
}

// Sends only a key press, with no release; the tests below check only the cursor movement that
// follows it.
void key(QWidget *w, int k) {
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// The key column of the last Z is a fixed column: drawn as the grid's fixed cells are, and
// never the current cell, so the focus mark stays with the values.
TEST_F(Identity, LastReductionKeysAreAFixedColumn) {
    TfrmDadosUltimaRedZ d(nullptr);
    // Showing, activating and focusing the grid, then processing events, lets the first current
    // cell be chosen before the check.
    d.show();
    d.activateWindow();
    QTableWidget *g = d.grdDadosReducao;
    g->setFocus();
    QApplication::processEvents();
    EXPECT_NE(g->currentColumn(), 0) << "the focus does not land on a key";
    // Rows 0, 5 and 36 cover the first, a middle and the last key.
    for (int row : {0, 5, 36}) {
        SCOPED_TRACE(row);
        clickAt(g->viewport(), g->visualItemRect(g->item(row, 0)).center());
        EXPECT_NE(g->currentColumn(), 0) << "a click on a key does not take the cursor there";
        EXPECT_FALSE(g->item(row, 0)->isSelected());
    }
    // A click on a value cell does move the cursor, to row 2, column 1.
    clickAt(g->viewport(), g->visualItemRect(g->item(2, 1)).center());
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 1);
    // Left and Home would reach column 0 if a key cell could take the cursor.
    key(g, Qt::Key_Left);
    key(g, Qt::Key_Home);
    EXPECT_EQ(g->currentColumn(), 1) << "no key reaches the fixed column";

    // Drawn in the face colour of the fixed cells, the values on the field's own colour.
    const QImage shot = g->viewport()->grab().toImage();
    const QRect keyCell = g->visualItemRect(g->item(4, 0)), valueCell = g->visualItemRect(g->item(4, 1));
    // Each sample point is 6 pixels in from the cell's right edge at mid height, so that it reads
    // the cell's fill colour.
    const QPoint inKey(keyCell.right() - 6, keyCell.center().y()),
        inValue(valueCell.right() - 6, valueCell.center().y());
    EXPECT_EQ(QColor(shot.pixel(inKey)), g->palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(QColor(shot.pixel(inValue)), g->palette().color(QPalette::Active, QPalette::Base));
    // Key cells carry no item flags at all.
    EXPECT_EQ(g->item(4, 0)->flags(), Qt::NoItemFlags);

    // A row added for a 38th field has a fixed key cell too.
    lib.setOutText("Tolvo_DadosUltimaReducaoMFD", 0, std::string(37, ',') + "x");
    d.Button1->click();
    ASSERT_EQ(g->rowCount(), 38);
    EXPECT_EQ(g->item(37, 0)->flags(), Qt::NoItemFlags);
}

} // namespace
