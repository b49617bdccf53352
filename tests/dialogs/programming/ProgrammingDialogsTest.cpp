/*
 * Checks the seven programming dialogs against the recording printer library. It covers their
 * layout and the command and arguments each button sends. It also covers the department dialog's
 * own success box, the conversion error for a non-integer index, and capturing the totalling mode.
 * For daylight saving it covers capturing and switching, and it checks the exit buttons. Most
 * tests feed CommandCase tables to run; the others click a dialog or call its handlers directly.
 * They then compare lib.calls, the message boxes and the status panel. The DaylightSaving fixture
 * presets the printer's date and time replies for every capture.
 */
#include "base/Convert.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/programming/UAlterarFormaTot.h"
#include "dialogs/programming/UDefAliq.h"
#include "dialogs/programming/UDefCupomNaoFiscal.h"
#include "dialogs/programming/UDefDepartamento.h"
#include "dialogs/programming/UDefMeioPgto.h"
#include "dialogs/programming/UDefRelatorioGerencial.h"
#include "dialogs/programming/UProgramaHorarioVerao.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace dialogtest;

using ProgrammingDialogs = CommandTest;

// For the radio groups, "items" lists the captions separated by | and gives the selected index
// after @. The Commands cases bear this out: ICMS sends index 0 until item 1 is selected.
TEST_F(ProgrammingDialogs, ControlsAsDesigned) {
    {
        TfrmDefAliq d(nullptr);
        expectControls(d, {{"", "windowTitle", "Definir Alíquota"},
                           {"rgAliq", "title", ""},
                           {"rgAliq", "items", "ICMS|ISSQN@0"},
                           {"Label4", "text", "Percentual Alíquota: "},
                           {"edtPerc", "text", ""},
                           {"edtPerc", "maxLength", "32767"},
                           {"Label2", "text", "%"},
                           {"btnOK", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
        // Both radio items share one y, so ICMS and ISSQN sit side by side in two columns rather
        // than stacked.
        EXPECT_EQ(d.rgAliq->item(1)->y(), d.rgAliq->item(0)->y()) << "two columns";
    }
    {
        TfrmDefMeioPgto d(nullptr);
        expectControls(d, {{"", "windowTitle", "Cadastrar Meio de Pagamento"},
                           {"Label3", "text", "Nome:"},
                           {"edtNome", "text", ""},
                           {"cbVinculado", "text", "Permite Vinculado"},
                           {"cbVinculado", "checked", "false"},
                           {"btnOK", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    // This list is shared by the three naming dialogs, which have the same index edit, name edit
    // and buttons.
    const std::initializer_list<ControlCase> naming = {
        {"Label1", "text", "Índice:"}, {"edtIndice", "text", ""}, {"Label2", "text", "Nome:"},
        {"edtNome", "text", ""},       {"btnOK", "text", "&Ok"},  {"btnSair", "text", "&Sair"},
    };
    {
        TfrmDefRelatorioGerencial d(nullptr);
        expectControls(d, {{"", "windowTitle", "Cadastrar Relatorio Gerencial"}});
        expectControls(d, naming);
    }
    {
        TfrmDefCupomNaoFiscal d(nullptr);
        expectControls(d, {{"", "windowTitle", "Cadastrar Cupom Não Fiscal"}});
        expectControls(d, naming);
    }
    {
        TfrmDefDepartamento d(nullptr);
        expectControls(d, {{"", "windowTitle", "Cadastrar Departamento"}});
        expectControls(d, naming);
    }
    {
        // The current-mode edit is disabled, so it only displays what the capture button fills in.
        TfrmAlterarFormaTotalizacao d(nullptr);
        expectControls(d, {{"", "windowTitle", "Alterar forma de totalização"},
                           {"lblForma", "text", "Forma atual de totalização:"},
                           {"edtTotalizacaoAtual", "text", ""},
                           {"edtTotalizacaoAtual", "enabled", "false"},
                           {"rgOp", "title", "Forma de totalização"},
                           {"rgOp", "items", "Arredondamento|Truncamento@0"},
                           {"Label1", "text", "* a forma de totalização só poderá ser definida em"},
                           {"Label2", "text", "estado de intervenção técnica"},
                           {"btnCapturar", "text", "Capturar status"},
                           {"btnDefinir", "text", "Definir"},
                           {"btnSair", "text", "Sair"}});
    }
    {
        // Before any capture, the state label holds only blanks and the switch button reads
        // "Desativar".
        TfrmProgramaHorarioVerao d(nullptr);
        expectControls(d, {{"", "windowTitle", "Programa horário de verão"},
                           {"Label1", "text", "Data:"},
                           {"edtData", "text", ""},
                           {"edtData", "enabled", "true"},
                           {"label2", "text", "Hora:"},
                           {"edtHora", "text", ""},
                           {"edtHora", "enabled", "true"},
                           {"Label3", "text", "Horário de verão:"},
                           {"lblHorarioVerao", "text", "                       "},
                           {"btnCapturar", "text", "Capturar"},
                           {"btnProgramaHorarioVerao", "text", "Desativar"},
                           {"btnSair", "text", "Sair"}});
    }
}

// It returns a factory that types the given index and name into any dialog with edtIndice and
// edtNome. The Commands cases then show whether that dialog sends the index as text or as an
// integer.
template <class D> Factory naming(const char *index, const char *name) {
    return make<D>([=](D &d) {
        d.edtIndice->setText(QString::fromUtf8(index));
        d.edtNome->setText(QString::fromUtf8(name));
    });
}

// The rate is sent as typed, leading blank included, and an empty rate becomes null. The second
// argument is the selected radio index. The checkbox goes out as the text "1" or "0". The report
// index stays text, even "x". The totalizer index is converted: "03" gives 3 and " +12" gives 12,
// so leading blanks and a sign are accepted. The selected totalling option picks which of two
// argument-free functions is called.
TEST_F(ProgrammingDialogs, Commands) {
    const CommandCase cases[] = {
        {"ICMS rate as typed", make<TfrmDefAliq>([](TfrmDefAliq &d) { d.edtPerc->setText(" 18,00"); }),
         "btnOK", "Tolvo_ProgramaAliquota", "\" 18,00\",0", false},
        {"ISSQN with an empty rate", make<TfrmDefAliq>([](TfrmDefAliq &d) { d.rgAliq->setItemIndex(1); }),
         "btnOK", "Tolvo_ProgramaAliquota", "null,1", false},
        {"method allowing linked receipts", make<TfrmDefMeioPgto>([](TfrmDefMeioPgto &d) {
             d.edtNome->setText(QString::fromUtf8("Cartão"));
             d.cbVinculado->setChecked(true);
         }),
         "btnOK", "Tolvo_ProgramaFormaPagamentoMFD", "\"Cart\xe3o\",\"1\"", false},
        {"method without", make<TfrmDefMeioPgto>([](TfrmDefMeioPgto &d) { d.edtNome->setText("Cheque"); }),
         "btnOK", "Tolvo_ProgramaFormaPagamentoMFD", "\"Cheque\",\"0\"", false},
        {"report index as text", naming<TfrmDefRelatorioGerencial>("03", "Sangrias"), "btnOK",
         "Tolvo_NomeiaRelatorioGerencialMFD", "\"03\",\"Sangrias\"", false},
        {"report index not a number still sent", naming<TfrmDefRelatorioGerencial>("x", ""), "btnOK",
         "Tolvo_NomeiaRelatorioGerencialMFD", "\"x\",null", false},
        {"totalizer index as integer", naming<TfrmDefCupomNaoFiscal>("03", "Troco"), "btnOK",
         "Tolvo_NomeiaTotalizadorNaoSujeitoIcms", "3,\"Troco\"", false},
        {"totalizer index with blanks and sign", naming<TfrmDefCupomNaoFiscal>(" +12", "Vale"), "btnOK",
         "Tolvo_NomeiaTotalizadorNaoSujeitoIcms", "12,\"Vale\"", false},
        {"rounding", make<TfrmAlterarFormaTotalizacao>(), "btnDefinir", "Tolvo_ProgramaArredondamento", "",
         false},
        {"truncation",
         make<TfrmAlterarFormaTotalizacao>([](TfrmAlterarFormaTotalizacao &d) { d.rgOp->setItemIndex(1); }),
         "btnDefinir", "Tolvo_ProgramaTruncamento", "", false},
    };
    for (const auto &c : cases)
        run(c);
}

// On success the department dialog shows its own titled box with no icon and skips the status
// query, unlike the other programming dialogs.
TEST_F(ProgrammingDialogs, DepartmentHasItsOwnSuccessBoxAndNoStatusQuery) {
    auto d = naming<TfrmDefDepartamento>("03", "Bebidas")();
    d->show();
    clickIn(*d, "btnOK");
    EXPECT_EQ(calls(), std::vector<std::string>{"Tolvo_NomeiaDepartamento"});
    // The typed index "03" reaches the library as the integer 3.
    EXPECT_EQ(lib.calls[0].summary(), "3,\"Bebidas\"");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Departamento cadastrado com sucesso!"));
    EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
    EXPECT_EQ(statusPanel.text(), "") << "no status refresh on success";

    // Clearing the recorded calls and boxes makes the failing click's record stand alone.
    lib.clear();
    boxes.clear();
    lib.setResult("Tolvo_NomeiaDepartamento", -2);
    clickIn(*d, "btnOK");
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Tolvo_NomeiaDepartamento", "Tolvo_VerificaEstadoImpressora"}));
    // A result of -2 produces an error box numbered -2, and the status query that follows fills
    // the status panel.
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8("Erro Nº -2 - Parâmetro inválido")});
    EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
    // After the failure the typed name stays, ready for another try.
    EXPECT_EQ(d->findChild<QLineEdit *>("edtNome")->text(), "Bebidas");
}

// Unlike " +12", a trailing blank ("3 "), a decimal comma, letters or nothing all fail integer
// conversion. The handlers are called directly, so the test can catch the exception they throw.
TEST_F(ProgrammingDialogs, AnIndexThatIsNotAWholeNumberSendsNothing) {
    for (const char *index : {"", "abc", "1,5", "3 "}) {
        SCOPED_TRACE(index);
        TfrmDefCupomNaoFiscal totalizer(nullptr);
        totalizer.edtIndice->setText(index);
        try {
            totalizer.btnOKClick();
            ADD_FAILURE() << "no conversion error";
        } catch (const base::ConvertError &e) {
            // The error text quotes the rejected input as typed, for example "'1,5' is not a valid
            // integer value".
            EXPECT_EQ(std::string(e.what()), "'" + std::string(index) + "' is not a valid integer value");
        }
        TfrmDefDepartamento department(nullptr);
        department.edtIndice->setText(index);
        EXPECT_THROW(department.btnOKClick(), base::ConvertError);
    }
    // The conversion fails before any library call or box in all eight attempts.
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

// A reply of "0" is read as rounding and any other number as truncation. A result other than 1
// empties the edit and shows one box, and a non-numeric reply throws and leaves the edit as it
// was.
TEST_F(ProgrammingDialogs, TotallingModeCapture) {
    const struct {
        const char *name;
        int32_t result;
        const char *reply;
        const char *shown; // nullptr: the conversion error, the edit unchanged
    } cases[] = {
        {"truncation", 1, "1", "Truncamento"},       {"rounding", 1, "0", "Arredondamento"},
        {"any other number", 1, "7", "Truncamento"}, {"failed query empties the edit", 0, "1", ""},
        {"not a number", 1, "T", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmAlterarFormaTotalizacao d(nullptr);
        // The edit is pre-filled so that both emptying it and leaving it unchanged can be
        // observed.
        d.edtTotalizacaoAtual->setText("antes");
        lib.clear();
        boxes.clear();
        lib.setResult("Tolvo_VerificaTruncamento", c.result);
        lib.setOutText("Tolvo_VerificaTruncamento", 0, c.reply);
        if (c.shown) {
            d.btnCapturarClick();
            EXPECT_EQ(d.edtTotalizacaoAtual->text(), c.shown);
        } else {
            EXPECT_THROW(d.btnCapturarClick(), base::ConvertError);
            EXPECT_EQ(d.edtTotalizacaoAtual->text(), "antes");
        }
        // The query is made with one output slot, and the status check is the last call in every
        // case, the throwing one included.
        ASSERT_GE(lib.calls.size(), 2u);
        EXPECT_EQ(lib.calls[0].summary(), "out[1]") << "one blank to write into";
        EXPECT_EQ(lib.calls.back().name, "Tolvo_VerificaEstadoImpressora") << "checked before it is read";
        EXPECT_EQ(boxes.boxes.size(), c.result == 1 ? 0u : 1u);
    }
}

// A single dialog serves each test, so the captures within it run on the same controls one after
// another.
class DaylightSaving : public CommandTest {
protected:
    TfrmProgramaHorarioVerao d{nullptr};
    void SetUp() override {
        CommandTest::SetUp();
        lib.setOutText("Tolvo_DataHoraImpressora", 0, "14/12/26");
        lib.setOutText("Tolvo_DataHoraImpressora", 1, "09:30:00");
    }
};

// Only bit 4 of the flags decides the state: 255 has it set and shows Ativado, while 251 is 255
// minus 4 and shows Desativado. The button caption always offers the opposite of the state. Each
// capture makes the same three calls and shows no box.
TEST_F(DaylightSaving, CaptureShowsTheFlagOfMaskFourOnly) {
    const struct {
        const char *flags;
        int32_t result;
        const char *state, *button;
    } cases[] = {
        {"4", 1, "Ativado", "Desativar"},   {"0", 1, "Desativado", "Ativar"},
        {"255", 1, "Ativado", "Desativar"}, {"251", 1, "Desativado", "Ativar"},
        {"4", 0, "Desativado", "Ativar"}, // a failed read clears every flag, silently
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " result " + std::to_string(c.result));
        lib.clear();
        boxes.clear();
        lib.setResult("Tolvo_FlagsFiscaisStr", c.result);
        lib.setOutText("Tolvo_FlagsFiscaisStr", 0, c.flags);
        d.btnCapturarClick();
        EXPECT_EQ(d.lblHorarioVerao->text(), c.state);
        EXPECT_EQ(d.btnProgramaHorarioVerao->text(), c.button);
        EXPECT_EQ(d.edtData->text(), "14/12/26");
        EXPECT_EQ(d.edtHora->text(), "09:30:00");
        EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_FlagsFiscaisStr", "Tolvo_DataHoraImpressora",
                                                     "Tolvo_VerificaEstadoImpressora"}));
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// When the date and time query fails, the flag is still read and the preset date is still shown,
// along with one error box for -2.
TEST_F(DaylightSaving, DateAndTimeShownEvenWhenTheirQueryFails) {
    lib.setResult("Tolvo_DataHoraImpressora", -2);
    lib.setOutText("Tolvo_FlagsFiscaisStr", 0, "4");
    d.btnCapturarClick();
    EXPECT_EQ(d.lblHorarioVerao->text(), "Ativado");
    EXPECT_EQ(d.edtData->text(), "14/12/26");
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8("Erro Nº -2 - Parâmetro inválido")});
}

// After a successful switch, a full capture follows, and flags "0" leave the button at "Ativar".
TEST_F(DaylightSaving, SwitchIsFollowedByAFreshCaptureOnlyOnSuccess) {
    lib.setOutText("Tolvo_FlagsFiscaisStr", 0, "0");
    d.btnProgramaHorarioVerao->click();
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Tolvo_ProgramaHorarioVerao", "Tolvo_VerificaEstadoImpressora",
                                        "Tolvo_FlagsFiscaisStr", "Tolvo_DataHoraImpressora",
                                        "Tolvo_VerificaEstadoImpressora"}));
    EXPECT_EQ(d.btnProgramaHorarioVerao->text(), "Ativar");
    EXPECT_EQ(d.lblHorarioVerao->text(), "Desativado");

    // The same call whatever the caption; a refusal refreshes nothing.
    lib.clear();
    // With the switch refused and flags set to "4", a refresh would have changed the caption to
    // "Desativar". The caption staying "Ativar", with no flags query, shows that nothing was
    // refreshed.
    lib.setResult("Tolvo_ProgramaHorarioVerao", 0);
    lib.setOutText("Tolvo_FlagsFiscaisStr", 0, "4");
    d.btnProgramaHorarioVerao->click();
    EXPECT_EQ(calls().front(), "Tolvo_ProgramaHorarioVerao");
    EXPECT_EQ(lib.count("Tolvo_FlagsFiscaisStr"), 0);
    EXPECT_EQ(d.btnProgramaHorarioVerao->text(), "Ativar");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Every one of the seven programming dialogs gets the exit check through its own factory.
TEST_F(ProgrammingDialogs, ExitButtonsOnlyClose) {
    for (const Factory &f : {make<TfrmDefAliq>(), make<TfrmDefMeioPgto>(), make<TfrmDefRelatorioGerencial>(),
                             make<TfrmDefCupomNaoFiscal>(), make<TfrmDefDepartamento>(),
                             make<TfrmAlterarFormaTotalizacao>(), make<TfrmProgramaHorarioVerao>()})
        exits(f);
}

} // namespace
