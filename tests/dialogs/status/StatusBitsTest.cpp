/*
 * Checks the three status dialogs, which turn printer status values into ticked check boxes. The
 * library double `lib` supplies each query's result and output values. Each Capturar or Ler click
 * makes the query, and the test compares the boxes it ticks, the calls it logs, any message box
 * and the status bar. TfrmStatusImp spreads ST1 and ST2 over its boxes and keeps earlier ticks.
 * TfrmStatusLeituraIndicadores decodes its word even when the read fails. TFrmStatusEstadoFiscal
 * shows only its latest word and reports a failure after decoding it.
 */
#include "dialogs/status/StatusBits.h"
#include "dialogs/status/UStatusEstadoFiscal.h"
#include "dialogs/status/UStatusImp.h"
#include "dialogs/status/UStatusLeituraIndicadores.h"
#include "tests/dialogs/coupon/DialogCases.h"
#include "tests/dialogs/status/ExitButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

using namespace dialogtest;

// The names of the checked boxes, top to bottom.
QStringList checked(QDialog &d) {
    // Boxes come out in the order findChildren returns them, and the expected lists below are
    // written in that order. A box never created or never checked is simply absent.
    QStringList out;
    for (QCheckBox *b : d.findChildren<QCheckBox *>())
        if (b->isChecked())
            out << b->objectName();
    return out;
}

// Derives from DialogFixture so each test gets the fixture's `lib`, `boxes` recorder and
// `statusPanel`.
class StatusBits : public testsupport::DialogFixture {};

TEST(SubtractionCascade, ShowsTheByteAsTheWeightsTakeIt) {
    // Per these cases the cascade clamps into 0..255: 256 and 300 give 255, and -1 and -200 give
    // 0. Values already in range pass through unchanged.
    const struct {
        int32_t value, shown;
    } cases[] = {{0, 0},     {1, 1},  {130, 130}, {255, 255}, {256, 255},
                 {300, 255}, {-1, 0}, {-200, 0},  {127, 127}};
    for (const auto &c : cases)
        EXPECT_EQ(dialogs::subtractionCascade(c.value), c.shown) << c.value;
}

// Pins designer-set text and properties, the number of check boxes on each form, and the state of
// every box before any query runs.
TEST_F(StatusBits, ControlsAsDesigned) {
    {
        TfrmStatusImp d(nullptr);
        // An empty object name addresses the dialog itself, so the first entry checks the window
        // title.
        expectControls(d, {{"", "windowTitle", "Status Impressora"},
                           {"GroupBox1", "title", "Indicadores"},
                           {"GroupBox1", "enabled", "false"},
                           {"cbFimPapel", "text", "Fim do papel"},
                           {"cbCmdSemEsc", "text", "Primeiro dado do CMD não foi ESC (1Bh)"},
                           {"cbNumParametrosInvalido", "text", "Número de parâmetros do CMD inválido"},
                           {"cbErroCMOS", "text", "Erro na RAM CMOS não volátil"},
                           {"cbCNPJ_IE_NaoProgramados", "text", "CNPJ/IE não programados"},
                           {"cbComandoNaoExecutado", "text", "Comando não executado"},
                           {"btnOK", "text", "&Capturar"},
                           {"btnSair", "text", "&Sair"}});
        // Sixteen boxes, eight each for ST1 and ST2, matching the eight weights of a byte in each.
        EXPECT_EQ(d.findChildren<QCheckBox *>().size(), 16);
    }
    {
        TfrmStatusLeituraIndicadores d(nullptr);
        expectControls(d, {{"", "windowTitle", "Leitura de Indicadores"},
                           {"GroupBox1", "title", "Indicadores ECF"},
                           {"chkboxEquipInterv", "text", "Equipamento em Intervenção Técnica"},
                           {"chkboxMFDNaoEncontrada", "text", "MFD Nao Encontrada"},
                           {"chkboxMFDEsgotada", "text", "MFD Esgotada"},
                           {"Button1", "text", "Ler"},
                           {"Button2", "text", "Sair"}});
        EXPECT_EQ(d.findChildren<QCheckBox *>().size(), 15);
    }
    {
        TFrmStatusEstadoFiscal d(nullptr);
        expectControls(d, {{"", "windowTitle", "Estado Fiscal"},
                           {"GroupBox1", "title", "Estado Fiscal"},
                           {"ChkBoxEstornoCredDeb", "text", "Estorno de comprovente de crédito débito"},
                           {"ChkBoxCNVAberto", "text", "Comprovante não fiscal aberto"},
                           {"Button1", "text", "Capturar"},
                           {"Button2", "text", "Sair"}});
        EXPECT_EQ(d.findChildren<QCheckBox *>().size(), 6);
    }
    // Heap-allocated so the three unrelated dialog types can share one loop through QDialog
    // pointers. Each dialog is deleted at the end of its pass.
    for (auto *d : std::initializer_list<QDialog *>{new TfrmStatusImp(nullptr),
                                                    new TfrmStatusLeituraIndicadores(nullptr),
                                                    new TFrmStatusEstadoFiscal(nullptr)}) {
        for (QCheckBox *b : d->findChildren<QCheckBox *>()) {
            // Boxes are display-only: a user can never tick one, and only a query result sets
            // them.
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
        delete d;
    }
}

// Each case builds a fresh dialog, so only the current ST1 and ST2 values decide the ticks.
TEST_F(StatusBits, PrinterStatusBytes) {
    const struct {
        int32_t st1, st2;
        QStringList boxes;
    } cases[] = {
        {130, 0, {"cbFimPapel", "cbCupomFiscalAberto"}},
        {0, 1, {"cbComandoNaoExecutado"}},
        {0, 0, {}},
        {300,
         0,
         {"cbFimPapel", "cbPoucoPapel", "cbErroRelogio", "cbImpressoraEmErro", "cbCmdSemEsc",
          "cbCmdInexistente", "cbCupomFiscalAberto", "cbNumParametrosInvalido"}},
        {-3, 20, {"cbAliquotaNaoProgramada", "cbCancelamentoNaoPermitido"}},
        {64, 128 + 2, {"cbPoucoPapel", "cbTipoParametroInvalido", "cbCNPJ_IE_NaoProgramados"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.st1) + "/" + std::to_string(c.st2));
        TfrmStatusImp d(nullptr);
        // Output 0 is the ACK byte, and no box depends on it.
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 0, 21); // ACK is read, not shown
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, c.st1);
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 2, c.st2);
        // The outputs set above survive clear(), while calls() afterwards holds only what the
        // click makes.
        lib.clear();
        d.btnOK->click();
        EXPECT_EQ(checked(d), c.boxes);
        // The dialog makes the single status query and no follow-up result check.
        EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_VerificaEstadoImpressora"}) << "no CheckResult";
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(statusPanel.text(), "") << "the status bar is not refreshed";
    }
}

// Ticks are only ever set, never cleared. A query returning 0 counts as failed and leaves the
// boxes untouched.
TEST_F(StatusBits, PrinterStatusAccumulatesAndIgnoresAFailedQuery) {
    TfrmStatusImp d(nullptr);
    lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 128);
    d.btnOK->click();
    lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 0);
    lib.setOutInt("Tolvo_VerificaEstadoImpressora", 2, 1);
    d.btnOK->click();
    // The first click ticks cbFimPapel (ST1 128). The second adds cbComandoNaoExecutado (ST2 1)
    // while cbFimPapel stays ticked.
    EXPECT_EQ(checked(d), (QStringList{"cbFimPapel", "cbComandoNaoExecutado"})) << "never cleared";

    // With result 0, the ST1 value 64 (cbPoucoPapel) must not show.
    lib.setResult("Tolvo_VerificaEstadoImpressora", 0);
    lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 64);
    d.btnOK->click();
    EXPECT_EQ(checked(d), (QStringList{"cbFimPapel", "cbComandoNaoExecutado"}))
        << "a failed query changes nothing";
    EXPECT_TRUE(boxes.boxes.empty());
    // The failure raises no box, but it still appears in the call log.
    EXPECT_NE(callLog().find("Tolvo_VerificaEstadoImpressora"), std::string::npos) << "but is logged";
}

TEST_F(StatusBits, Indicators) {
    const struct {
        int32_t word;
        QStringList boxes;
    } cases[] = {
        {8257, {"chkboxEquipInterv", "chkboxDiaAberto", "chkboxImpressoraOnLine"}},
        {32768, {}},
        {0, {}},
        {16384 + 256 + 2, {"chkboxMFDNaoEncontrada", "chkboxSemPapel", "chkboxMFDEsgotada"}},
        {-1,
         {"chkboxEquipInterv", "chkboxMFDNaoEncontrada", "chkboxRamInconsistente",
          "chkboxRelogioInconsistente", "chkboxMFNaoEncontrada", "chkboxDiaFechado", "chkboxDiaAberto",
          "chkboxRedZPendente", "chkboxSemPapel", "chkboxMecanismoNConfig", "chkboxDocAberto",
          "chkboxInscCarregadas", "chkboxClicheCarregado", "chkboxImpressoraOnLine", "chkboxMFDEsgotada"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        TfrmStatusLeituraIndicadores d(nullptr);
        lib.setOutInt("Tolvo_LeIndicadores", 0, c.word);
        lib.clear();
        d.Button1->click();
        EXPECT_EQ(checked(d), c.boxes);
        EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_LeIndicadores"});
    }
}

// Result 0 marks the read as failed, yet its output word is still decoded and added to what was
// shown.
TEST_F(StatusBits, IndicatorsAccumulateAndAFailureIsSilent) {
    TfrmStatusLeituraIndicadores d(nullptr);
    lib.setOutInt("Tolvo_LeIndicadores", 0, 32);
    d.Button1->click();
    lib.setResult("Tolvo_LeIndicadores", 0);
    lib.setOutInt("Tolvo_LeIndicadores", 0, 64);
    d.Button1->click();
    // 32 from the first read ticks chkboxDiaFechado. The failed read's 64 adds chkboxDiaAberto.
    EXPECT_EQ(checked(d), (QStringList{"chkboxDiaFechado", "chkboxDiaAberto"}))
        << "the word is decoded after a failure too, and added to what was shown";
    EXPECT_TRUE(boxes.boxes.empty());
}

// Unlike the other two dialogs, each read replaces the previous ticks, so one dialog is reused
// across all reads.
TEST_F(StatusBits, FiscalStateShowsTheLatestWordAlone) {
    TFrmStatusEstadoFiscal d(nullptr);
    const struct {
        int32_t word;
        QStringList boxes;
    } reads[] = {
        {111,
         {"ChkBoxEstornoCredDeb", "ChkBoxPermiteCancelamentoCNF", "ChkBoxTotalizandoCupom",
          "ChkBoxRelGerencialAberto", "ChkBoxComprovanteCredDeb", "ChkBoxCNVAberto"}},
        {16, {}},
        {2, {"ChkBoxComprovanteCredDeb"}},
        {128 + 64 + 1, {"ChkBoxEstornoCredDeb", "ChkBoxCNVAberto"}},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.word);
        lib.setOutInt("Tolvo_StatusEstendidoMFD", 0, r.word);
        lib.clear();
        d.Button1->click();
        EXPECT_EQ(checked(d), r.boxes);
        // After the extended status query, the dialog also queries the printer status.
        EXPECT_EQ(calls(),
                  (std::vector<std::string>{"Tolvo_StatusEstendidoMFD", "Tolvo_VerificaEstadoImpressora"}));
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// A failing result still decodes the word before the error box appears. The status bar is then
// refreshed.
TEST_F(StatusBits, FiscalStateFailureDecodesThenReports) {
    TFrmStatusEstadoFiscal d(nullptr);
    lib.setResult("Tolvo_StatusEstendidoMFD", -2);
    // 4 maps to ChkBoxRelGerencialAberto, which the recorder inspects.
    lib.setOutInt("Tolvo_StatusEstendidoMFD", 0, 4);
    // Notes what the boxes showed when the error box came up.
    struct Watching : testsupport::BoxRecorder {
        QCheckBox *box = nullptr;
        bool checkedAtError = false;
        bool show(const forms::Box &b) override {
            // Captures the tick at the moment the error box is shown, which proves decoding
            // happened first.
            checkedAtError = box->isChecked();
            return BoxRecorder::show(b);
        }
    };
    {
        Watching watching;
        watching.box = d.ChkBoxRelGerencialAberto;
        d.Button1->click();
        EXPECT_TRUE(watching.checkedAtError);
        EXPECT_EQ(watching.texts(),
                  std::vector<QString>{QString::fromUtf8("Erro Nº -2 - Parâmetro inválido")});
    }
    // Runs after Watching has gone out of scope, pointing boxes back at the fixture's recorder.
    forms::setBoxes(&boxes);
    // The status bar shows the status bytes from the follow-up printer status query.
    EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
}

TEST_F(StatusBits, ExitButtonsOnlyClose) {
    // Each dialog's exit button must only close it, with no library call and no box.
    expectExitsOnly({{make<TfrmStatusImp>(), "btnSair"},
                     {make<TfrmStatusLeituraIndicadores>(), "Button2"},
                     {make<TFrmStatusEstadoFiscal>(), "Button2"}},
                    lib, boxes);
}

} // namespace
