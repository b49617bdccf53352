/*
 * Tests the console's main window through the fixture's recorded library, whose calls, results and
 * output values each test sets and inspects, and its captured message boxes. The tests cover the
 * menu tree with its object names, actions shared by two entries, and the status bar panels with
 * the bit tooltip. They also check the calls and boxes of each direct operation, the call log
 * record, and the exit prompt. Last, they check that a call log that cannot be written still lets
 * the printer's answer be checked and shown before one warning box.
 */
#include "app/MainMenu.h"
#include "app/UDemoZel.h"
#include "gateway/ResultCheck.h"
#include "tests/support/BrokenLog.h"
#include "tests/support/DialogFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStringList>
#include <filesystem>

namespace {

class MainWindowTest : public testsupport::DialogFixture {
protected:
    // Overriding with an empty body skips DialogFixture's own SetUp altogether.
    void SetUp() override {} // the main window installs its own result reporting
    // gtest builds a fixture per test, so each test gets a fresh window.
    TfrmDemoZel window;
    void trigger(const char *item) {
        QAction *a = window.menuItem(item);
        // An ASSERT inside a void helper only returns from trigger, so the test goes on after
        // reporting a missing item.
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
};

// Captions of every menu and entry, in order, as the operator sees them.
QStringList menuCaptions(const TfrmDemoZel &w) {
    QStringList out;
    for (QAction *top : w.mnuPrincipal->actions()) {
        // Every top-level action is taken to carry a menu; its object name is listed beside its
        // caption.
        out << top->text() + " (" + top->menu()->objectName() + ")";
        for (QAction *a : top->menu()->actions())
            out << "  " + (a->isSeparator() ? QString("-") : a->text()) + " (" + a->objectName() + ")";
    }
    return out;
}

TEST_F(MainWindowTest, MenuStructure) {
    const QStringList expected = {
        "&ECF (PortaSerial1)",
        "  &Conectar (Conectar1)",
        "  &Desconectar (Desconectar1)",
        "  - (N2)",
        "  &Abrir Gaveta (AbrirGaveta1)",
        "  - (N14)",
        "  &Sair (Sair1)",
        "&Relatórios (Relatrios1)",
        "  Leitura &X... (EmitirLeituraX1)",
        "  Redução &Z... (Emi1)",
        "  - (N3)",
        "  Leitura da &Memória Fiscal... (LeituradaMemriaFiscalMFD1)",
        "  Leitura da Fita Detalhe... (DownloadMFD1)",
        "  - (N1)",
        "  &Relatorio Gerencial ... (AbreRelatorioGerencial1)",
        "  - (N13)",
        "  Gera RFD... (GeraRFD1)",
        "  SPED Fiscal... (SPEDFiscal1)",
        "  Relatórios Sintegra ... (Relatriotipo60Mestre1)",
        "&Status (Status1)",
        "  &Impressora... (StatusdaImpressora1)",
        "  &Cupom... (Cupom1)",
        "  Estado Fiscal... (EstadoFiscal1)",
        "  Data e Hora... (DataeHora1)",
        "  Leitura de Indicadores... (LeituradeIndicadores1)",
        "  - (N4)",
        "  &Alíquotas... (Alquota1)",
        "  &Formas de Pagamentos... (FormasdePagamento1)",
        "  Troco... (Troco)",
        "  Totalizadores Não Fiscais... (otalizadoresNoFiscais1)",
        "  &Comprovantes Não Fiscais (CNF's)... (CuponsNoFiscais1)",
        "  &Número de Itens... (NumItens)",
        "  Relatórios Gerenciais... (RelatriosGerenciais1)",
        "  - (N5)",
        "  Dados da Última Redução Z (DadosdaltimaReduoZ1)",
        "  Dados do &Proprietário... (DadosdoProrietrioClich1)",
        "  Dados do &Emissor de Comprovante Fiscal (ECF) ... (DadossobreEmisordeComprovanteFiscalECF1)",
        "&Programações (Programaes1)",
        "  Cadastrar &Alíquota... (CadastrarAlquota1)",
        "  Cadastrar &Formas de Pagamento... (CadastrarFormasdePagamento1)",
        "  Cadastrar &Relatório Gerencial ... (CadastrarRelatrioGerencial1)",
        "  Cadastrar Cupom &Não Fiscal ... (CadastrarCupomNoFiscal1)",
        "  Cadastrar &Departamento ... (CadastrarDepartamento1)",
        "  - (N6)",
        "  &Programa Horário de Verão... (ProgramaHorriodeVero1)",
        "  Alterar forma de totalização de cupom (Arredondamento/Truncamento)... "
        "(AlterarformadetotalizaodecupomArredondamentoTruncamento1)",
        "&Cupom Fiscal (CupomFiscal1)",
        "  &Abrir Cupom Fiscal... (AbrirCupomFiscal1)",
        "  &Vender Item Fiscal... (VendeItemFiscal1)",
        "  &Desconto/Acréscimo em Item Fiscal... (DescontoemItemFiscal1)",
        "  - (N7)",
        "  Cancelar &Item... (CancelarItemFiscal1)",
        "  Cancelar &Cupom (CancelarCupomFiscal1)",
        "  - (N8)",
        "  Alterar &Subtotal... (AlterarSubtotal1)",
        "  &Pagamento... (Pagamento1)",
        "  &Encerrar Cupom... (FinalizarVenda1)",
        "  &Emissão Completa... (EmissoCompleta1)",
        "Cupom &Não Fiscal (CupomNoFiscal1)",
        "  &Abrir Cupom NF... (AbrirCupomNoFiscalCNF1)",
        "  Abrir Cupom Não Fiscal Vinculado... (AbrirCupomNoFiscalVinculado1)",
        "  - (N12)",
        "  Emitir Item &NF... (EmitirItemNoFiscal1)",
        "  &Desconto/Acréscimo Item NF... (DescontoemItemNoFiscal1)",
        "  &Usa Comprovante Não Fiscal ... (UsaComprovanteNoFiscal1)",
        "  - (N9)",
        "  Emitir segunda via (Emitirsegundavia1)",
        "  - (N11)",
        "  Cancelar &Item NF... (CancelarItemNoFiscal1)",
        "  Cancelar &Cupom (CancelarCupomNoFiscal1)",
        "  E&storno Cupom Não Fiscal Vinculado ... (EstornoCupomNoFiscalVinculado1)",
        "  - (N10)",
        "  Alterar &Subtotal... (AlterarSubTotal2)",
        "  &Pagamento... (Pagamento2)",
        "  &Encerrar Cupom... (FinalizarCupomNoFiscalCNF1)",
        "Comandos KR4500TX (Cheques1)",
        "  &Imprime Cheque (ImprimeCheque1)",
        "  - (N15)",
        "  Autenticar Documento (AutenticaDocumento1)",
        "  Cortar Papel (CortarPapel1)",
    };
    const QStringList actual = menuCaptions(window);
    // The loop runs to the longer list, and value() returns an empty string past the end, so an
    // extra or missing entry fails at its own index.
    for (int i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual.value(i), expected.value(i)) << "line " << i;
    EXPECT_EQ(window.windowTitle(), "DemoZel");
    // No action anywhere in the window may carry a keyboard shortcut.
    for (QAction *a : window.findChildren<QAction *>())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
}

TEST_F(MainWindowTest, ActionsAndTheirSharedEntries) {
    // All four named actions must exist before their texts are read below.
    for (const char *name : {"actLeituraMF", "actAlterarCliche", "actConectar", "actCancelCupom"})
        EXPECT_NE(window.action(name), nullptr) << name;
    EXPECT_EQ(window.action("actLeituraMF")->text(), "Leitura da &Memória Fiscal");
    EXPECT_EQ(window.action("actAlterarCliche")->text(), "Alterar Dados &Clichê...");
    // Both "Cancelar &Cupom" entries run the one action: one call each.
    trigger("CancelarCupomFiscal1");
    trigger("CancelarCupomNoFiscal1");
    // A count of 2 shows that each entry reached the library exactly once.
    EXPECT_EQ(lib.count("Tolvo_CancelaCupom"), 2);
}

TEST_F(MainWindowTest, StatusBarPanels) {
    EXPECT_EQ(window.panelStatus->text(), "Status:");
    // Before any call the printer panel is empty.
    EXPECT_EQ(window.panelPrinter->text(), "");
    window.show();
    // The date panel is filled on showing, in dd/MM/yyyy.
    EXPECT_EQ(window.panelDate->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    window.hide();
}

// Only the main window has a status bar, and it only the three panels: no dialog the menu
// opens ends in an empty one, nor in a size grip. (A window manager may still draw a resize
// handle under every resizable window, outside the window.)
TEST_F(MainWindowTest, NoDialogHasAStatusBar) {
    // Exactly one status bar exists in the whole window tree: the StatusBar1 member.
    EXPECT_EQ(window.findChildren<QStatusBar *>(), QList<QStatusBar *>{window.StatusBar1});
    EXPECT_FALSE(window.StatusBar1->isSizeGripEnabled());
    EXPECT_TRUE(window.StatusBar1->findChildren<QSizeGrip *>().isEmpty());
    QStringList opened;
    // The hook is handed each dialog a menu entry opens and records its class name while checking
    // it for a status bar or a size grip.
    TfrmDemoZel::modalOverride = [&](QDialog &dialog) {
        const std::string name = dialog.metaObject()->className();
        opened << name.c_str();
        EXPECT_TRUE(dialog.findChildren<QStatusBar *>().isEmpty()) << name;
        EXPECT_TRUE(dialog.findChildren<QSizeGrip *>().isEmpty()) << name;
        EXPECT_FALSE(dialog.isSizeGripEnabled()) << name;
    };
    // These entries call the library or ask to quit without opening a dialog, so the sweep below
    // skips them.
    const QStringList direct = {"Conectar1",
                                "Desconectar1",
                                "AbrirGaveta1",
                                "Sair1",
                                "CancelarCupomFiscal1",
                                "CancelarCupomNoFiscal1",
                                "Emitirsegundavia1"};
    for (QAction *top : window.mnuPrincipal->actions())
        for (QAction *a : top->menu()->actions())
            if (!a->isSeparator() && !direct.contains(a->objectName()))
                a->trigger();
    TfrmDemoZel::modalOverride = nullptr;
    // At least 40 dialogs must have reached the hook, proving the sweep opened them; their names
    // are printed on failure.
    EXPECT_GE(opened.size(), 40) << opened.join(", ").toStdString();
}

// The date is the day the window was first shown: showing it again, or restoring it from the
// task bar after midnight, leaves it.
TEST_F(MainWindowTest, TheDatePanelIsWrittenOnce) {
    window.show();
    // A marker text set after the first show must survive minimising, restoring, hiding and
    // showing again.
    window.panelDate->setText("13/12/2026"); // as if shown yesterday
    window.showMinimized();
    window.showNormal();
    window.hide();
    window.show();
    EXPECT_EQ(window.panelDate->text(), "13/12/2026");
    window.hide();
}

// The printer's bytes stay numbers in the panel; the tooltip says what each set bit means, in
// the words of the printer status dialog.
TEST_F(MainWindowTest, TheStatusPanelExplainsItsBitsInATooltip) {
    // Each case sets ACK, ST1 and ST2. Every shown string must be a whole line of the tooltip, and
    // every absent word must appear nowhere in it.
    const struct {
        int ack, st1, st2;
        QStringList shown, absent;
    } cases[] = {
        {6,
         0,
         0,
         {"ACK 6: a impressora recebeu o comando", "ST1 0: nenhum bit ligado", "ST2 0: nenhum bit ligado"},
         {"Pouco papel"}},
        {21,
         64 + 2,
         16 + 1,
         {"ACK 21: a impressora recusou o comando", "ST1 66: bits ligados", "  64 - Pouco papel",
          "  2 - Cupom Fiscal aberto", "ST2 17: bits ligados", "  16 - Alíquota não programada",
          "  1 - Comando não executado"},
         {"Fim do papel", "Número de parâmetros"}},
        {6,
         255,
         128,
         {"  128 - Fim do papel", "  1 - Número de parâmetros do CMD inválido",
          "  128 - Tipo do parâmetro do CMD inválido"},
         {"Memória fiscal lotada"}},
    };
    for (const auto &c : cases) {
        // Each case has a different ST1, so it names the case in a failure.
        SCOPED_TRACE(c.st1);
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 0, c.ack);
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, c.st1);
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 2, c.st2);
        // Passing a success result to CheckResult is what makes the window run the status query
        // and refresh the panel.
        gateway::CheckResult(1);
        EXPECT_EQ(window.panelPrinter->text(),
                  QString("ACK: %1 ST1: %2 ST2: %3").arg(c.ack).arg(c.st1).arg(c.st2))
            << "the text as it was";
        // The tooltip is split on newlines so shown lines are matched whole, indentation included.
        const QStringList tip = window.panelPrinter->toolTip().split('\n');
        for (const QString &line : c.shown)
            EXPECT_TRUE(tip.contains(line)) << line.toStdString() << "\n" << tip.join('\n').toStdString();
        for (const QString &word : c.absent)
            EXPECT_FALSE(window.panelPrinter->toolTip().contains(word)) << word.toStdString();
    }
}

TEST_F(MainWindowTest, DirectOperations) {
    const struct {
        const char *item, *function;
    } cases[] = {
        {"Conectar1", "Tolvo_AbrePortaSerial"},
        {"Desconectar1", "Tolvo_FechaPortaSerial"},
        {"CancelarCupomFiscal1", "Tolvo_CancelaCupom"},
        {"Emitirsegundavia1", "Tolvo_SegundaViaNaoFiscalVinculadoMFD"},
        {"AbrirGaveta1", "Tolvo_AcionaGaveta"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Library and boxes are cleared per case, so each case sees only its own calls and boxes.
        lib.clear();
        boxes.clear();
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 0);
        lib.setResult(c.function, 1);
        trigger(c.item);
        // Each direct operation makes its own call and then the status query, nothing more.
        EXPECT_EQ(calls(), (std::vector<std::string>{c.function, "Tolvo_VerificaEstadoImpressora"}));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const bool drawer = std::string(c.item) == "AbrirGaveta1";
        // The drawer entry shows a different title and text from the other direct operations.
        EXPECT_EQ(boxes.boxes[0].title, drawer ? "Demo Zel" : "DemoZel");
        EXPECT_EQ(boxes.boxes[0].text,
                  drawer ? "Operação Realizada com Sucesso" : "Operação executada com Sucesso!");
        EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
        EXPECT_EQ(window.panelPrinter->text(), "ACK: 6 ST1: 0 ST2: 0");

        // A failure: the check's error box, the status query, no success box.
        lib.clear();
        boxes.clear();
        // Result -5 fails the call; ST1 is set to 1 so the panel shows the refreshed bytes even
        // after a failure.
        lib.setResult(c.function, -5);
        lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 1);
        trigger(c.item);
        // The error box text for -5 is the same whichever function failed, and no success box
        // follows.
        EXPECT_EQ(boxes.texts(), std::vector<QString>{"Erro Nº -5 - Erro ao abrir a porta de comunicação"});
        EXPECT_EQ(window.panelPrinter->text(), "ACK: 6 ST1: 1 ST2: 0");
    }
}

TEST_F(MainWindowTest, ConnectWritesTheRecordsToTheCallLog) {
    trigger("Conectar1");
    const std::string log = callLog();
    EXPECT_NE(log.find(" > Tolvo_AbrePortaSerial();\r\n"), std::string::npos) << log;
    // The success record ends with the separator line that closes it.
    EXPECT_NE(log.find(" > Retorno da DLL: 1 (SUCESSO)\r\n----------------\r\n"), std::string::npos);
    // The status query's bytes are logged as well.
    EXPECT_NE(log.find("nACK=6\nnST1=0\nnST2=0\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, ExitAsksFirst) {
    window.show();
    // The captured box answers from this list: the first prompt gets No.
    boxes.answers = {false};
    trigger("Sair1");
    EXPECT_TRUE(window.isVisible()) << "No leaves the program running";
    // Declining to exit calls nothing in the library.
    EXPECT_TRUE(lib.calls.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Demo Zel");
    EXPECT_EQ(boxes.boxes[0].text, "Você tem certeza que deseja encerrar o Demo Zel?");
    // The prompt offers Yes and No, and Yes below closes the window.
    EXPECT_EQ(boxes.boxes[0].buttons, forms::BoxButtons::YesNo);
    boxes.answers = {true};
    trigger("Sair1");
    EXPECT_FALSE(window.isVisible());
}

} // namespace

namespace {

// Delivers an event whose handler runs the given menu entry, as a click would.
class MenuClick : public QObject {
public:
    explicit MenuClick(QAction *item) : item_(item) {}
    // Any event, whatever its type, triggers the item and counts as handled.
    bool event(QEvent *) override {
        item_->trigger();
        return true;
    }

private:
    QAction *item_;
};

// A call log that cannot be written hides nothing: the printer's answer is checked and shown
// as usual, the status bar refreshed, and then one message names the log and the reason.
TEST_F(MainWindowTest, UnwritableCallLogStillShowsThePrintersAnswer) {
    using testsupport::LogBreak;
    // The log name for the current time is what the window writes to during the click.
    const std::string name = gateway::logFileName(gateway::logNow());
    // A record already in the log before the break, so a partial write would show in the file's
    // contents.
    const std::string earlier = "----------------\r\n10:00:00:000 > Tolvo_LeituraX();\r\n";
    const struct {
        LogBreak kind;
        const char *reason;
    } breaks[] = {
        {LogBreak::FolderInTheWay, "existe uma pasta com esse nome"},
        {LogBreak::ReadOnlyFolder, "acesso negado"},
        {LogBreak::ReadOnlyFile, "acesso negado"},
        {LogBreak::FullDevice, "disco cheio"},
        {LogBreak::ShortWrite, "o arquivo chegou ao tamanho máximo permitido"},
    };
    MenuClick click(window.menuItem("Conectar1"));
    for (const auto &b : breaks) {
        // Each break is tried with a success result and with a failure, which takes the extra
        // error query.
        for (int32_t result : {1, 0}) {
            SCOPED_TRACE(std::string(testsupport::describe(b.kind)) + ", result " + std::to_string(result));
            lib.clear();
            boxes.clear();
            // "old" makes it visible whether the panel was rewritten after the call.
            window.panelPrinter->setText("old");
            lib.setResult("Tolvo_AbrePortaSerial", result);
            // The error query's code and text make up the failure box "Erro nº: 5 - Porta
            // ocupada".
            lib.setOutInt("Tolvo_RetornoImpressora", 0, 5);
            lib.setOutText("Tolvo_RetornoImpressora", 0, "Porta ocupada");
            lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 8);
            bool plain = true;
            // A read-only folder starts with no log file, so there is nothing there before.
            const std::string before = b.kind == LogBreak::ReadOnlyFolder ? "" : earlier;
            {
                testsupport::BrokenLog broken(b.kind, name, before);
                // A break that BrokenLog reports as not possible here is skipped for this result.
                if (!broken.possible())
                    continue;
                // plainFile() is read while the break is still in place, before the inner scope
                // ends it.
                plain = broken.plainFile();
                QEvent event(QEvent::User);
                // sendEvent delivers at once, so the whole click, every box included, completes
                // inside the scope.
                QCoreApplication::sendEvent(&click, &event);
            }
            const std::vector<std::string> expectedCalls =
                result == 1
                    ? std::vector<std::string>{"Tolvo_AbrePortaSerial", "Tolvo_VerificaEstadoImpressora"}
                    : std::vector<std::string>{"Tolvo_AbrePortaSerial", "Tolvo_RetornoImpressora",
                                               "Tolvo_VerificaEstadoImpressora"};
            // On failure the error query sits between the call and the status query.
            EXPECT_EQ(lib.names(), expectedCalls);
            EXPECT_EQ(window.panelPrinter->text(), "ACK: 6 ST1: 8 ST2: 0") << "the status bar refreshed";
            const QString logMessage =
                QString::fromUtf8(
                    "Não foi possível gravar o log de chamadas \"%1/%2\": %3.\n"
                    "O retorno da impressora foi verificado e mostrado normalmente, mas a operação "
                    "não ficou registrada no log.")
                    .arg(QString::fromStdString(dir.path()), QString::fromStdString(name),
                         QString::fromUtf8(b.reason));
            const std::vector<QString> expectedBoxes = {
                result == 1 ? QString::fromUtf8("Operação executada com Sucesso!")
                            : QString::fromUtf8("Erro nº: 5 - Porta ocupada"),
                logMessage};
            // Exactly two boxes: the printer's answer first, the log warning last.
            EXPECT_EQ(boxes.texts(), expectedBoxes);
            if (boxes.boxes.size() == 2) {
                EXPECT_EQ(boxes.boxes[1].title, "DemoZel");
                EXPECT_EQ(boxes.boxes[1].icon, forms::BoxIcon::Warning);
            }
            // The contents are compared only where the break left a plain file to read.
            if (plain) {
                EXPECT_EQ(dir.read(name), before) << "no torn record";
            }
            // Whatever the break left under the log's name, file or folder, is removed before the
            // next case.
            std::filesystem::remove_all(name);
        }
    }
}

} // namespace
