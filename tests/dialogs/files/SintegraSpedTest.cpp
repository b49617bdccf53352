// The Sintegra and SPED dialogs against the fake library.
#include "dialogs/files/URelatoriosSintegra.h"
#include "dialogs/files/USpedfiscal.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace dialogtest;

using Sintegra = CommandTest;

// The 60A, 60M and 75 boxes open partly checked and disabled, so only 60D, 60I and 60R can change
// what is generated.
TEST_F(Sintegra, AsDesigned) {
    TfrmRelatoriosSintegra d(nullptr);
    expectControls(d, {{"", "windowTitle", "Relatórios Sintegra"},
                       {"btnGerar", "text", "Gerar"},
                       {"btnVisualizarArq", "text", "Visualizar arquivo"},
                       {"btnSair", "text", "Sair"},
                       {"grpPeriodo", "title", "Período da geração"},
                       {"Label1", "text", "Mês"},
                       {"cmbMes", "editable", "false"},
                       {"cmbMes", "count", "12"},
                       {"updContador", "minimum", "2000"},
                       {"updContador", "maximum", "3000"},
                       {"lblAno", "text", "Ano"},
                       {"GroupBox1", "title", "Tipos de Registros"},
                       {"chkTipo60I", "text", "Tipo 60I"},
                       {"chkTipo60R", "text", "Tipo 60R"},
                       {"chkTipo60D", "text", "Tipo 60D"},
                       {"chkTipo60A", "text", "Tipo 60A"},
                       {"chkTipo60M", "text", "Tipo 60M"},
                       {"chkTipo75", "text", "Tipo 75"}});
    EXPECT_EQ(d.cmbMes->itemText(0), "Janeiro");
    EXPECT_EQ(d.cmbMes->itemText(2), QString::fromUtf8("Março"));
    EXPECT_EQ(d.cmbMes->itemText(11), "Dezembro");
    for (QCheckBox *c : {d.chkTipo60I, d.chkTipo60R, d.chkTipo60D}) {
        EXPECT_TRUE(c->isEnabled());
        EXPECT_EQ(c->checkState(), Qt::Unchecked);
    }
    for (QCheckBox *c : {d.chkTipo60A, d.chkTipo60M, d.chkTipo75}) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_EQ(c->checkState(), Qt::PartiallyChecked);
    }
    // The period opens on the current month; the year's edit follows the up-down.
    const QDate today = QDate::currentDate();
    // The month combo is zero-based, so its index is the month minus one.
    EXPECT_EQ(d.cmbMes->currentIndex(), today.month() - 1);
    EXPECT_EQ(d.updContador->value(), today.year());
    EXPECT_EQ(d.edtAno->text(), QString::number(today.year()));
}

// Each checked box adds its own bit: 60D adds 4, 60I adds 8 and 60R adds 16, and the mask is their
// sum. 60I with 60R gives 24, and all three give 28.
TEST(SintegraRules, MaskAndPeriodTexts) {
    const struct {
        bool d, i, r;
        int mask;
    } masks[] = {{false, false, false, 0}, {true, false, false, 4}, {false, true, false, 8},
                 {false, false, true, 16}, {false, true, true, 24}, {true, true, true, 28}};
    for (const auto &m : masks)
        EXPECT_EQ(sintegra::mask(m.d, m.i, m.r), m.mask) << m.d << m.i << m.r;
    // monthText turns the combo's zero-based index into the month's number, so index 0 gives "1"
    // and index 11 gives "12"; the year is written in full.
    EXPECT_EQ(sintegra::monthText(0), "1");
    EXPECT_EQ(sintegra::monthText(11), "12");
    EXPECT_EQ(sintegra::yearText(2024), "2024");
    EXPECT_EQ(sintegra::yearText(3000), "3000");
}

// These company fields close every Sintegra call, quoted the way the fake library's summary prints
// them. In all three cases they come after the mask, the file name, the month and the year,
// whatever the period.
const std::string kCompany =
    "\"LMN\",\"Rua Principal\",\"0\",\"sala 210\",\"Centro\",\"Vilamar\",\"01001000\","
    "\"30405060\",\"30405060\",\"Fulano\"";

TEST_F(Sintegra, GeneratesTheChosenMonth) {
    const struct {
        const char *name;
        int month; // index
        int year;
        bool d, i, r;
        std::string args;
    } cases[] = {
        {"60I and 60R in March", 2, 2024, false, true, true,
         "24,\"Sintegra.txt\",\"3\",\"2024\"," + kCompany},
        {"all in December", 11, 2025, true, true, true, "28,\"Sintegra.txt\",\"12\",\"2025\"," + kCompany},
        {"none in January", 0, 2000, false, false, false, "0,\"Sintegra.txt\",\"1\",\"2000\"," + kCompany},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmRelatoriosSintegra d(nullptr);
        d.show();
        // The dialog is shown before the library and the boxes are cleared, so nothing the
        // constructor or the showing calls counts against the click.
        lib.clear();
        boxes.clear();
        d.cmbMes->setCurrentIndex(c.month);
        d.updContador->setValue(c.year);
        d.chkTipo60D->setChecked(c.d);
        d.chkTipo60I->setChecked(c.i);
        d.chkTipo60R->setChecked(c.r);
        d.btnGerar->click();
        // A success makes exactly one call, with no status query after it. The only box is a plain
        // notice, and the dialog stays open for another month.
        EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_RelatorioSintegraMFD"}) << "no status query";
        EXPECT_EQ(lib.last("Tolvo_RelatorioSintegraMFD")->summary(), c.args);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QString::fromUtf8("Relatório Sintegra"));
        EXPECT_EQ(boxes.boxes[0].text, "Arquivo gerado com sucesso");
        EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(callLog().empty()) << "a direct call is not logged";
    }
}

TEST_F(Sintegra, FailureShowsThePrintersError) {
    TfrmRelatoriosSintegra d(nullptr);
    // A negative answer makes the dialog query the printer's return. The number and text set here,
    // 12 and the message, open the error box, and startsWith allows for whatever the box adds
    // after them.
    lib.setResult("Tolvo_RelatorioSintegraMFD", -5);
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 12);
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Sem reducoes no periodo");
    d.btnGerar->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_RelatorioSintegraMFD", "Tolvo_RetornoImpressora"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8("Erro Nº 12\r\nSem reducoes no periodo")));
}

TEST_F(Sintegra, ViewerOpensTheFileInTheSettingsFolder) {
    TfrmRelatoriosSintegra d(nullptr);
    d.btnVisualizarArq->click(); // no "Path" beside the test program
    // With no settings beside the program, the viewer asks the shell to open Sintegra.txt under
    // the fallback path text. The C++ literal holds two backslashes between c: and the name.
    EXPECT_EQ(shellRequests.opened, std::vector<QString>{"c:\\\\Sintegra.txt"});
    EXPECT_TRUE(boxes.boxes.empty());
    // When the shell refuses, the warning's detail names Sintegra.txt under the current directory,
    // not the text that was asked to open; neither click reaches the library.
    shellRequests.answer = false;
    d.btnVisualizarArq->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Error");
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Não foi possível abrir o arquivo"));
    EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::Warning);
    EXPECT_EQ(boxes.boxes[0].detail, QDir::currentPath() + "/Sintegra.txt"); // the path that failed
    EXPECT_TRUE(lib.calls.empty());
}

TEST_F(Sintegra, Exits) {
    exits(make<TfrmRelatoriosSintegra>());
}

using Sped = CommandTest;

// The profile combo accepts typed text, starts on A and lists three profiles, the last being T;
// the MFD path edit keeps QLineEdit's default maximum length.
TEST_F(Sped, AsDesigned) {
    TfrmSPEDFiscal d(nullptr);
    expectControls(d, {{"", "windowTitle", "SPED Fiscal"},
                       {"Label1", "text", "PathMFD :"},
                       {"Label2", "text", "PathRetorno"},
                       {"Label3", "text", "Data Incial:"},
                       {"Label4", "text", "Data Final"},
                       {"Label5", "text", "Perfil"},
                       {"Label6", "text", "COD. OBS. Fisc."},
                       {"Label7", "text", "CFOP"},
                       {"Label8", "text", "Aliquota PIS"},
                       {"Label9", "text", "Aliquota COFINS"},
                       {"Button1", "text", "Gerar"},
                       {"cboxPerfil", "editable", "true"},
                       {"cboxPerfil", "currentText", "A"},
                       {"cboxPerfil", "count", "3"},
                       {"edtPathMFD", "maxLength", "32767"}});
    EXPECT_EQ(d.cboxPerfil->itemText(2), "T");
    EXPECT_EQ(d.findChild<QPushButton *>("btnSair"), nullptr) << "closed with the window's close box";
}

TEST_F(Sped, PassesTheNineTextsAsTyped) {
    const auto fill = [](TfrmSPEDFiscal &d) {
        d.edtPathMFD->setText("c:\\mfd.txt");
        d.edtPathRetorno->setText("c:\\sped.txt");
        d.edtDtini->setText("01/12/2024");
        d.edtDtFin->setText("31/12/2024");
        // On an editable combo, setCurrentText puts C in the edit even though C is not among the
        // items, and the call receives it as typed.
        d.cboxPerfil->setCurrentText("C"); // typed, not one of the list
        d.edtCfop->setText("5102");
        d.edtCodobs->setText(QString::fromUtf8("Obs é"));
        d.edtAliqPis->setText("0,65");
        d.edtAliqCOFINS->setText(" 3,00 ");
    };
    const struct {
        const char *name;
        bool filled;
        int32_t result;
        std::string args;
        const char *message; // "" no box
    } cases[] = {
        {"only the profile", false, 1, "null,null,null,null,\"A\",null,null,null,null",
         "Função executada com sucesso!"},
        {"typed values", true, 1,
         "\"c:\\mfd.txt\",\"c:\\sped.txt\",\"01/12/2024\",\"31/12/2024\",\"C\",\"5102\",\"Obs "
         "\xe9\",\"0,65\",\" 3,00 \"",
         "Função executada com sucesso!"},
        {"failure", true, 0, "", "Falha na execução!"},
        {"format error", true, -1, "", "Erro de formatação!"},
        {"wrong profile", true, TOLVO_PERFIL_INCORRETO, "", "Perfil incorreto!"},
        {"other answer", true, -2, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmSPEDFiscal d(nullptr);
        d.show();
        if (c.filled)
            fill(d);
        // The inputs are captured after filling and compared after the click, so generating may
        // neither clear nor rewrite any field, whatever the answer.
        const auto before = inputs(d);
        lib.clear();
        boxes.clear();
        lib.setResult("Tolvo_GeraRegistrosSpedMFD", c.result);
        d.Button1->click();
        EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_GeraRegistrosSpedMFD"});
        // Only the first two cases pin the arguments. Empty edits arrive as null while the
        // profile's A is still sent, and typed texts keep their spaces and commas. The é goes out
        // as the single byte 0xE9 rather than as UTF-8's two bytes.
        if (!c.args.empty()) {
            EXPECT_EQ(lib.last("Tolvo_GeraRegistrosSpedMFD")->summary(), c.args);
        }
        // Each message box, success or failure, carries the program's title and no icon; an answer
        // with no message, such as -2, shows no box.
        if (*c.message) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
            EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        EXPECT_EQ(inputs(d), before);
        EXPECT_EQ(d.cboxPerfil->currentText(), c.filled ? "C" : "A");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(callLog().empty());
    }
}

// Only 1, 0, -1 and TOLVO_PERFIL_INCORRETO have a message. Any other answer, positive or negative,
// maps to the empty text, and the dialog then shows no box.
TEST(SpedRules, ResultMessages) {
    const struct {
        int32_t result;
        const char *message;
    } cases[] = {{1, "Função executada com sucesso!"},
                 {0, "Falha na execução!"},
                 {-1, "Erro de formatação!"},
                 {TOLVO_PERFIL_INCORRETO, "Perfil incorreto!"},
                 {-2, ""},
                 {2, ""},
                 {-27, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(sped::resultMessage(c.result), QString::fromUtf8(c.message)) << c.result;
}

} // namespace
