/*
 * Checks that each entry of the programming and command menus opens exactly one dialog of the
 * expected class and title, and that startup creates the hidden dialog instances in a fixed order.
 * SetUp installs a hook in TfrmDemoZel's static modalOverride that records each dialog as
 * "Class:Title" instead of running a modal loop. TearDown clears the hook before the fixture's own
 * teardown, so later tests get the normal modal behaviour. Both tests also use the fixture's
 * library and message box recorders to check that opening a dialog sends nothing and reads no bank
 * list.
 */
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "tests/support/DialogFixture.h"

#include <QAction>
#include <QDialog>

namespace {

// The entries of "Programações" and "Comandos KR4500TX" open their dialogs; the modal loop
// is replaced so that opening never blocks.
class ProgrammingMenu : public testsupport::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The hook captures this and so must not outlive the fixture. Each opening appends one
        // string; for example, the cut paper entry records "TfrmCortarPapel:Cortar Papel".
        TfrmDemoZel::modalOverride = [this](QDialog &d) {
            opened << QString(d.metaObject()->className()) + ":" + d.windowTitle();
        };
    }
    void TearDown() override {
        // The hook is static, so leaving it set would stop every later test's dialogs from running
        // their own modal loop.
        TfrmDemoZel::modalOverride = nullptr;
        DialogFixture::TearDown();
    }
    QStringList opened;
    TfrmDemoZel window;
};

TEST_F(ProgrammingMenu, EveryEntryOpensItsDialog) {
    const struct {
        const char *item, *opens;
    } cases[] = {
        {"CadastrarAlquota1", "TfrmDefAliq:Definir Alíquota"},
        {"CadastrarFormasdePagamento1", "TfrmDefMeioPgto:Cadastrar Meio de Pagamento"},
        {"CadastrarRelatrioGerencial1", "TfrmDefRelatorioGerencial:Cadastrar Relatorio Gerencial"},
        {"CadastrarCupomNoFiscal1", "TfrmDefCupomNaoFiscal:Cadastrar Cupom Não Fiscal"},
        {"CadastrarDepartamento1", "TfrmDefDepartamento:Cadastrar Departamento"},
        {"ProgramaHorriodeVero1", "TfrmProgramaHorarioVerao:Programa horário de verão"},
        {"AlterarformadetotalizaodecupomArredondamentoTruncamento1",
         "TfrmAlterarFormaTotalizacao:Alterar forma de totalização"},
        {"ImprimeCheque1", "TfrmImprimeCheque:Imprime Cheque"},
        {"AutenticaDocumento1", "TfrmAutenticaDocumento:Autenticar Documento"},
        {"CortarPapel1", "TfrmCortarPapel:Cortar Papel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // The list is cleared for each entry, so the equality below sees only what this one
        // trigger opened; opening none, or two dialogs, fails it.
        opened.clear();
        QAction *entry = window.menuItem(c.item);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.opens)});
        // No QDialog child may remain under the window once the hook has returned, so each dialog
        // must be deleted after it closes.
        EXPECT_TRUE(window.findChildren<QDialog *>().empty()) << "destroyed after closing";
    }
    // The two entries bound to actions run them.
    opened.clear();
    // These triggers go through the actions themselves rather than their menu items. Two recorded
    // openings show that each action opens one dialog.
    window.action("actCadAliq")->trigger();
    window.action("actCadMeioPgto")->trigger();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(lib.calls.empty()) << "opening sends nothing";
    EXPECT_TRUE(boxes.boxes.empty()) << "no bank list is read without showing the check dialog";
}

TEST_F(ProgrammingMenu, StartupMakesHiddenInstancesInOrder) {
    // The instances must be direct children of the window, because only those are searched below.
    createStartupForms(&window);
    const QStringList ours = {"TfrmAlterarFormaTotalizacao", "TfrmProgramaHorarioVerao",
                              "TfrmDefCupomNaoFiscal",       "TfrmDefDepartamento",
                              "TfrmDefRelatorioGerencial",   "TfrmImprimeCheque",
                              "TfrmAutenticaDocumento",      "TfrmCortarPapel"};
    QStringList mine;
    for (QDialog *d : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(d->isHidden()) << d->metaObject()->className();
        // Other dialogs may also exist. Only the eight listed classes are collected, in the
        // window's child order, so the comparison below also checks the order in which they were
        // created.
        if (ours.contains(d->metaObject()->className()))
            mine << d->metaObject()->className();
    }
    EXPECT_EQ(mine, ours);
    EXPECT_TRUE(boxes.boxes.empty()) << "a hidden check dialog never looks for its bank list";
}

} // namespace
