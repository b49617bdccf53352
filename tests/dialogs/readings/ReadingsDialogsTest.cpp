/*
 * Covers the reading dialogs: their designed controls, the Z reduction command, exit buttons that
 * only close, and the two fiscal memory dialogs. In those two dialogs, the kind and destination
 * radio groups pick one of four library operations. A serial reading that succeeds appends the
 * capture file written by the fixture to the dialog's memo. A printer reading or a failed call
 * leaves the memo alone. The tab order helper walks the focus chain so each dialog's order can be
 * compared by control name.
 */
#include "dialogs/RadioGroup.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/readings/ULeituraMF.h"
#include "dialogs/readings/ULeituraMFMFD.h"
#include "dialogs/readings/ULeituraX.h"
#include "dialogs/readings/UReducaoZ.h"
#include "tests/dialogs/coupon/DialogCases.h"
#include "tests/dialogs/readings/CaptureFile.h"
#include "tests/dialogs/status/ExitButtons.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace dialogtest;

class Readings : public capturetest::CaptureFixture {};

TEST_F(Readings, ControlsAsDesigned) {
    // These are the controls the two fiscal memory dialogs share; they are checked against each
    // dialog after its own title and check box.
    const std::initializer_list<ControlCase> fiscalMemory = {
        {"Label1", "text", "Inicial:"},
        {"edtInicial", "maxLength", "10"},
        {"Label2", "text", "Final:"},
        {"edtFinal", "maxLength", "10"},
        {"rgTipo", "items", "Data |Redução@0"},
        {"rgDestino", "title", "Destino"},
        {"rgDestino", "items", "Impressora (I)|Porta Serial (S)@0"},
        {"Button1", "text", "&Imprimir"},
        {"Button2", "text", "&Sair"},
        {"Memo1", "plainText", ""},
    };
    {
        TFrmLeituraX d(nullptr);
        expectControls(d, {{"", "windowTitle", "Emitir Leitura X"},
                           {"rgDestino", "title", "Destino"},
                           {"rgDestino", "items", "Impressora (I)|Porta Serial (S)@0"},
                           {"Button1", "text", "&Imprimir"},
                           {"Button2", "text", "&Sair"},
                           {"Memo1", "plainText", ""}});
        EXPECT_EQ(d.Memo1->font().family(), "Lucida Console");
        EXPECT_EQ(d.Memo1->font().pointSize(), 8);
        EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "not resizable";
    }
    {
        TfrmReducaoZ d(nullptr);
        expectControls(d, {{"", "windowTitle", "Redução Z"},
                           {"Label1", "text", "Data:"},
                           {"edtData", "maxLength", "8"},
                           {"Label2", "text", "Hora:"},
                           {"edtHora", "maxLength", "8"},
                           {"Button1", "text", "&Imprimir"},
                           {"Button2", "text", "&Sair"}});
    }
    {
        TfrmLeituraMF d(nullptr);
        expectControls(d, {{"", "windowTitle", "Leitura da Memória Fiscal "},
                           {"cbCompleta", "text", "Leitura Completa"},
                           {"cbCompleta", "checked", "true"}});
        expectControls(d, fiscalMemory);
    }
    {
        TfrmLeituraMFMFD d(nullptr);
        expectControls(d, {{"", "windowTitle", "Leitura da Memória Fiscal MFD"},
                           {"cbSimples", "text", "Simplificada"},
                           {"cbSimples", "checked", "true"}});
        expectControls(d, fiscalMemory);
    }
    {
        // The download dialog opens with no type chosen and all three edits enabled. 32767 is
        // QLineEdit's default maximum length, so the edit sets no limit of its own.
        TfrmDownloadMFD d(nullptr);
        expectControls(d, {{"", "windowTitle", "Leitura Fita Detalhe"},
                           {"Button1", "text", "Iniciar"},
                           {"Button2", "text", "Cancelar"},
                           {"Button3", "text", "Formatar"},
                           {"Label5", "text", "Proprietário: "},
                           {"Label4", "text", "Data/COO Final:"},
                           {"Label3", "text", "Data/COO Inicial:"},
                           {"GroupBox1", "title", "Tipo Download"},
                           {"rdCompleta", "text", "Completa"},
                           {"rdData", "text", "Por Data"},
                           {"rdCOO", "text", "Por COO"},
                           {"rdCompleta", "checked", "false"},
                           {"rdData", "checked", "false"},
                           {"rdCOO", "checked", "false"},
                           {"editInicial", "enabled", "true"},
                           {"editFinal", "enabled", "true"},
                           {"editNumProprietario", "enabled", "true"},
                           {"editInicial", "maxLength", "32767"}});
    }
}

class ReadingCommands : public CommandTest {};

TEST_F(ReadingCommands, ReductionZ) {
    // Empty edits reach the library as null; typed text goes untrimmed, blanks included.
    const CommandCase cases[] = {
        {"both empty", make<TfrmReducaoZ>(), "Button1", "Tolvo_ReducaoZ", "null,null", true},
        {"as typed, untrimmed", make<TfrmReducaoZ>([](TfrmReducaoZ &d) {
             d.edtData->setText(" 1/02/26");
             d.edtHora->setText("235959 ");
         }),
         "Button1", "Tolvo_ReducaoZ", "\" 1/02/26\",\"235959 \"", true},
    };
    for (const auto &c : cases)
        run(c);
}

TEST_F(ReadingCommands, ExitButtonsOnlyClose) {
    // Each dialog's Button2 must close the dialog without any library call or message box.
    expectExitsOnly(
        {
            {make<TFrmLeituraX>(), "Button2"},
            {make<TfrmReducaoZ>(), "Button2"},
            {make<TfrmLeituraMF>(), "Button2"},
            {make<TfrmLeituraMFMFD>(), "Button2"},
            {make<TfrmDownloadMFD>(), "Button2"},
        },
        lib, boxes);
}

// Both fiscal memory dialogs: kind x destination choose the operation; the detail box gives
// the flag by each dialog's own convention.
TEST_F(Readings, FiscalMemoryOperationTable) {
    // The table is indexed by kind, then destination. Kind 0 is by date and kind 1 by reduction,
    // following rgTipo's items; destination 0 is the printer and 1 the serial port, following
    // rgDestino's items.
    const char *const operations[2][2] = {
        {"Tolvo_LeituraMemoriaFiscalData", "Tolvo_LeituraMemoriaFiscalSerialData"},
        {"Tolvo_LeituraMemoriaFiscalReducao", "Tolvo_LeituraMemoriaFiscalSerialReducao"},
    };
    // Each dialog maps its check box to its own third argument: TfrmLeituraMF sends "True" or
    // "False", and TfrmLeituraMFMFD sends "s" or "c".
    const struct {
        const char *dialog;
        std::function<std::unique_ptr<dialogs::FiscalMemoryReading>()> make;
        const char *box, *checked, *cleared;
    } dialogsUnderTest[] = {
        {"TfrmLeituraMF", [] { return std::make_unique<TfrmLeituraMF>(nullptr); }, "cbCompleta", "True",
         "False"},
        {"TfrmLeituraMFMFD", [] { return std::make_unique<TfrmLeituraMFMFD>(nullptr); }, "cbSimples", "s",
         "c"},
    };
    // Two dialogs, two kinds, two destinations and two check states give 16 runs. Each run uses a
    // fresh dialog and a freshly written capture.
    for (const auto &dut : dialogsUnderTest)
        for (int kind : {0, 1})
            for (int destination : {0, 1})
                for (bool checked : {true, false}) {
                    SCOPED_TRACE(std::string(dut.dialog) + " kind " + std::to_string(kind) + " destination " +
                                 std::to_string(destination) + (checked ? " checked" : " cleared"));
                    writeCapture("MEMORIA FISCAL\n");
                    auto d = dut.make();
                    d->rgTipo->setItemIndex(kind);
                    d->rgDestino->setItemIndex(destination);
                    d->findChild<QCheckBox *>(dut.box)->setChecked(checked);
                    d->edtInicial->setText("10");
                    d->edtFinal->setText("2"); // a start past the end goes as it is
                    lib.clear();
                    boxes.clear();
                    d->Button1->click();
                    // Each operation is followed by a printer status query, so exactly two calls
                    // are expected.
                    EXPECT_EQ(calls(), (std::vector<std::string>{operations[kind][destination],
                                                                 "Tolvo_VerificaEstadoImpressora"}));
                    EXPECT_EQ(lib.calls[0].summary(),
                              std::string("\"10\",\"2\",\"") + (checked ? dut.checked : dut.cleared) + "\"");
                    // Only the serial destination fills the memo, and the capture's final line
                    // feed is not shown.
                    EXPECT_EQ(d->Memo1->toPlainText(), destination ? "MEMORIA FISCAL" : "");
                    EXPECT_EQ(boxes.texts(), std::vector<QString>{success()});
                }
}

// A refused serial reading shows the library's error text and leaves the memo empty, even though a
// capture is on disk.
TEST_F(Readings, FiscalMemoryFailureReadsNoCapture) {
    writeCapture("MEMORIA FISCAL\n");
    TfrmLeituraMFMFD d(nullptr);
    d.rgTipo->setItemIndex(1);
    d.rgDestino->setItemIndex(1);
    lib.setResult("Tolvo_LeituraMemoriaFiscalSerialReducao", -2);
    d.Button1->click();
    EXPECT_EQ(d.Memo1->toPlainText(), "");
    EXPECT_EQ(boxes.texts(), std::vector<QString>{invalid()});
    EXPECT_EQ(lib.last("Tolvo_LeituraMemoriaFiscalSerialReducao")->summary(), "null,null,\"s\"")
        << "empty edits reach the library as null";
}

TEST_F(Readings, FiscalMemorySerialReadingsAccumulate) {
    // Cleared by default, Leitura Completa is checked here, so this dialog is reused across three
    // clicks; a missing file then shows a box and leaves the two earlier captures in place.
    TfrmLeituraMF d(nullptr);
    d.rgDestino->setItemIndex(1);
    writeCapture("UM\n");
    d.Button1->click();
    writeCapture("DOIS\n");
    d.Button1->click();
    EXPECT_EQ(d.Memo1->toPlainText(), "UM\nDOIS");
    removeCapture();
    d.Button1->click();
    EXPECT_EQ(boxes.texts().back(), QString::fromUtf8("O arquivo de retorno não pôde ser aberto"));
    EXPECT_EQ(d.Memo1->toPlainText(), "UM\nDOIS");
}

} // namespace

namespace {

// The controls the Tab key goes through, from the first: a radio group counts once.
QStringList tabOrder(QDialog &d) {
    QStringList names;
    QWidget *w = &d;
    // Follows nextInFocusChain from the dialog until it comes back round. Widgets that take no Tab
    // focus are skipped, as are Qt's internal ones named with "qt_".
    while ((w = w->nextInFocusChain()) != &d) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().startsWith("qt_"))
            continue;
        QString name = w->objectName();
        // A radio button inside a RadioGroup is reported under the group's name. Consecutive
        // repeats then collapse, so a group appears once however many buttons it has.
        if (qobject_cast<QRadioButton *>(w) && dynamic_cast<dialogs::RadioGroup *>(w->parentWidget()))
            name = w->parentWidget()->objectName();
        if (names.isEmpty() || names.back() != name)
            names << name;
    }
    return names;
}

// Each fiscal memory dialog takes its controls in the order it declares them.
TEST_F(Readings, FiscalMemoryTabOrder) {
    TfrmLeituraMF mf(nullptr);
    // The two dialogs have different orders, each following its own declaration order, so adding
    // or moving a control changes the expected list.
    EXPECT_EQ(tabOrder(mf), QStringList({"edtInicial", "Button1", "Button2", "rgDestino", "edtFinal", "Memo1",
                                         "rgTipo", "cbCompleta"}));
    TfrmLeituraMFMFD mfd(nullptr);
    EXPECT_EQ(tabOrder(mfd), QStringList({"rgTipo", "edtInicial", "edtFinal", "rgDestino", "Button1",
                                          "Button2", "Memo1", "cbSimples"}));
}

} // namespace
