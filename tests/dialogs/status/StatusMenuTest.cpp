/*
 * Checks that the main window opens each reading and status dialog from its menu entry or action.
 * It also checks that the main window creates its startup dialogs. SetUp replaces the static modal
 * hook, so each opening records the dialog's class and title instead of blocking. TearDown removes
 * the hook so later tests get the real modal loop. The tests also check that no dialog touches the
 * printer library while opening or being created.
 */
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "tests/support/DialogFixture.h"

#include <QAction>

namespace {

// The main window opens each reading and status dialog from its entry or action; the modal
// loop is replaced so that opening never blocks.
class ReadingsAndStatusMenu : public testsupport::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The static hook stands in for the modal loop. Every opened dialog is recorded as
        // "class|title" and must have the main window as its parent.
        TfrmDemoZel::modalOverride = [this](QDialog &d) {
            shown << QString(d.metaObject()->className()) + "|" + d.windowTitle();
            EXPECT_EQ(d.parent(), &window) << "owned by the main window";
        };
    }
    void TearDown() override {
        // Reset because the hook is static and would otherwise outlive this fixture.
        TfrmDemoZel::modalOverride = nullptr;
        DialogFixture::TearDown();
    }
    QStringList shown;
    TfrmDemoZel window;
};

TEST_F(ReadingsAndStatusMenu, EveryEntryOpensItsDialog) {
    const struct {
        const char *item, *className, *title;
        // Two entries are actions rather than menu items and are looked up with action().
        bool isAction = false;
    } cases[] = {
        {"EmitirLeituraX1", "TFrmLeituraX", "Emitir Leitura X"},
        {"Emi1", "TfrmReducaoZ", "Redução Z"},
        {"LeituradaMemriaFiscalMFD1", "TfrmLeituraMFMFD", "Leitura da Memória Fiscal MFD"},
        {"DownloadMFD1", "TfrmDownloadMFD", "Leitura Fita Detalhe"},
        {"StatusdaImpressora1", "TfrmStatusImp", "Status Impressora"},
        {"Cupom1", "TfrmStatusCupom", "Status Cupom "},
        {"EstadoFiscal1", "TFrmStatusEstadoFiscal", "Estado Fiscal"},
        {"DataeHora1", "TfrmDataHora", "Data e Hora"},
        {"LeituradeIndicadores1", "TfrmStatusLeituraIndicadores", "Leitura de Indicadores"},
        {"Alquota1", "TfrmAliquotas", "Alíquotas"},
        {"FormasdePagamento1", "TfrmMeiosPgto", "Meios de Pagamento"},
        {"Troco", "TfrmStatusTroco", "Status de troco do dia"},
        {"otalizadoresNoFiscais1", "TfrmTotalizadoresNF", "Totalizadores Não Fiscais"},
        {"CuponsNoFiscais1", "TfrmCNF", "Comprovantes Não Fiscais - CNF's"},
        {"NumItens", "TfrmStatusNumeroItens", "Status de número de itens"},
        {"RelatriosGerenciais1", "TfrmStatusRelatGerenciais", "Status dos Relatórios Gerenciais"},
        {"DadosdaltimaReduoZ1", "TfrmDadosUltimaRedZ", "Dados da ultima redução Z"},
        {"DadosdoProrietrioClich1", "TfrmDadosCliche", "Dados do Proprietário (Clichê)"},
        {"DadossobreEmisordeComprovanteFiscalECF1", "TfrmDadosECF", "Dados do Emissor de Cupom Fiscal"},
        {"actLeituraMF", "TfrmLeituraMF", "Leitura da Memória Fiscal ", true},
        {"actAlterarCliche", "TfrmDadosCliche", "Dados do Proprietário (Clichê)", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared per case so exactly one dialog is expected for each trigger.
        shown.clear();
        QAction *a = c.isAction ? window.action(c.item) : window.menuItem(c.item);
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(shown, QStringList{QString(c.className) + "|" + QString::fromUtf8(c.title)});
        // No QDialog child remains, so each dialog is destroyed once the hook returns.
        EXPECT_TRUE(window.findChildren<QDialog *>().empty()) << "destroyed after closing";
    }
    // Opening never queries the printer; any library call would show up here.
    EXPECT_TRUE(lib.calls.empty()) << "no dialog reads the printer as it opens";
}

TEST_F(ReadingsAndStatusMenu, LooseActionsAreOnNoMenu) {
    for (const char *name : {"actLeituraMF", "actAlterarCliche"}) {
        QAction *a = window.action(name);
        ASSERT_NE(a, nullptr) << name;
        // A loose action may be associated with nothing or with the main window only, never with a
        // menu.
        EXPECT_TRUE(a->associatedObjects().isEmpty() || a->associatedObjects() == QObjectList{&window})
            << name << " carried by a menu";
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
    // The & marks M as the mnemonic letter.
    EXPECT_EQ(window.action("actLeituraMF")->text(), QString::fromUtf8("Leitura da &Memória Fiscal"));
}

// Startup creates its dialogs as hidden direct children of the main window, in a fixed order.
TEST_F(ReadingsAndStatusMenu, StartupMakesHiddenInstancesInOrder) {
    createStartupForms(&window);
    const QStringList ours = {"TfrmStatusTroco",
                              "TfrmStatusNumeroItens",
                              "TfrmDownloadMFD",
                              "TFrmStatusEstadoFiscal",
                              "TfrmDataHora",
                              "TfrmTotalizadoresNF",
                              "TfrmStatusRelatGerenciais",
                              "TfrmStatusLeituraIndicadores",
                              "TfrmDadosUltimaRedZ"};
    QStringList all, mine;
    // Direct children only, so dialogs created under other dialogs are not counted.
    for (QDialog *d : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(d->isHidden()) << d->metaObject()->className();
        all << d->metaObject()->className();
        if (ours.contains(d->metaObject()->className()))
            mine << d->metaObject()->className();
    }
    // Compares only the subset listed in `ours`, so its relative order must match exactly.
    EXPECT_EQ(mine, ours);
    // Among the others, in the program's list.
    EXPECT_LT(all.indexOf("TAbreCNFVinc"), all.indexOf("TfrmStatusTroco"));
    EXPECT_LT(all.indexOf("TfrmDownloadMFD"), all.indexOf("TfrmTextoLivre"));
    EXPECT_LT(all.indexOf("TfrmAllCupom"), all.indexOf("TFrmStatusEstadoFiscal"));
    // Creating the startup forms makes no library call.
    EXPECT_TRUE(lib.calls.empty());
}

} // namespace
