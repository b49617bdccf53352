/*
 * Checks the main window's coupon menu by triggering each entry through its QAction. While the
 * fixture is alive, TfrmDemoZel::modalOverride is replaced by a hook that stands in for the modal
 * loop. For each dialog it would show, the hook records the class name, window title, the
 * ItemFiscal global and whether lblObs is unhidden. It then runs the test's optional `during`
 * callback while that dialog still exists. Tests use the callback to type, click or close, then
 * inspect the fake library's calls, and TearDown clears the hook and the flag so the next test
 * starts from a plain window.
 */
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "dialogs/DialogGlobals.h"
#include "dialogs/coupon/UAcresceItem.h"
#include "dialogs/coupon/UCancelaItem.h"
#include "tests/support/DialogFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The main window opens each dialog from its entry; the modal loop is replaced so that
// opening never blocks, and what the operator would see is noted instead.
class CouponMenu : public testsupport::DialogFixture {
protected:
    void SetUp() override {
        // The snapshot is taken before `during` runs, so it shows the dialog as the entry opened
        // it, with ItemFiscal as the entry set it before showing; trigger() returns once this hook
        // returns.
        TfrmDemoZel::modalOverride = [this](QDialog &d) {
            shown.push_back(&d);
            seen = {d.metaObject()->className(), d.windowTitle(), ItemFiscal, false};
            // Dialogs without lblObs leave obsShown false; isHidden is used because the dialog is
            // not shown here, so isVisible would be false even for a label that was never hidden.
            if (auto *lbl = d.findChild<QLabel *>("lblObs"))
                seen.obsShown = !lbl->isHidden();
            if (during)
                during(d);
        };
    }
    void TearDown() override {
        // The lambda captures this fixture, so the static hook must not outlive it.
        TfrmDemoZel::modalOverride = nullptr;
        ItemFiscal = false;
    }
    void trigger(const char *item) {
        QAction *a = window.menuItem(item);
        // A failed ASSERT in a void helper only returns from trigger; the entry name is streamed
        // so the missing entry can be told.
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }

    struct Seen {
        QString className, title;
        bool itemFiscal = false, obsShown = false;
    } seen;
    // Raw pointers, only counted: each dialog is destroyed once it closes, so they are never
    // dereferenced afterwards.
    std::vector<QDialog *> shown;
    std::function<void(QDialog &)> during;
    TfrmDemoZel window;
};

TEST_F(CouponMenu, EveryEntryOpensItsDialog) {
    // Several classes serve both a fiscal and a non-fiscal entry (discount, cancel, subtotal,
    // payment, closing), so for those pairs only the title tells the two openings apart.
    const struct {
        const char *item, *className, *title;
    } cases[] = {
        {"AbrirCupomFiscal1", "TfrmAbreCupom", "Abrir Cupom Fiscal"},
        {"VendeItemFiscal1", "TfrmVendeItem", "Vender Item Fiscal"},
        {"DescontoemItemFiscal1", "TfrmAcresceItem", "Desconto/Acréscimo Item Fiscal"},
        {"CancelarItemFiscal1", "TfrmCancelarItem", "Cancelar Item Fiscal"},
        {"AlterarSubtotal1", "TfrmAlterarSubtotal", "Alterar Subtotal"},
        {"Pagamento1", "TfrmPagamento", "Pagamento"},
        {"FinalizarVenda1", "TfrmEncerrarDoc", "Encerrar Documento"},
        {"EmissoCompleta1", "TfrmAllCupom", "Emissão Completa de Cupom Fiscal"},
        {"AbrirCupomNoFiscalCNF1", "TfrmAbreCNF", "Abrir Cupom Não Fiscal"},
        {"AbrirCupomNoFiscalVinculado1", "TAbreCNFVinc", "Abrir Cupom Não fiscal vinculado"},
        {"EmitirItemNoFiscal1", "TfrmEmiteItemNF", "Emite Item Não Fiscal"},
        {"DescontoemItemNoFiscal1", "TfrmAcresceItem", "Desconto/Acréscimo Item Não Fiscal"},
        {"UsaComprovanteNoFiscal1", "TfrmTextoLivre", "Usa Comprovante Não Fiscal"},
        {"CancelarItemNoFiscal1", "TfrmCancelarItem", "Cancelar Item Não Fiscal"},
        {"EstornoCupomNoFiscalVinculado1", "TfrmEstornoVinculado",
         "Estorna Comprovante Não Fiscal Vinculado"},
        {"AlterarSubTotal2", "TfrmAlterarSubtotal", "Alterar Subtotal"},
        {"Pagamento2", "TfrmPagamento", "Pagamento"},
        {"FinalizarCupomNoFiscalCNF1", "TfrmEncerrarDoc", "Encerrar Documento"},
        {"AbreRelatorioGerencial1", "TfrmRelatorioGerencial", "Relatório Gerencial"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Reset per entry so an entry that opened nothing cannot pass on the previous entry's
        // snapshot.
        seen = {};
        shown.clear();
        trigger(c.item);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(seen.className, c.className);
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        // No QDialog child may remain on the window: each opening builds and then destroys its own
        // instance.
        EXPECT_TRUE(window.findChildren<QDialog *>().empty()) << "destroyed after closing";
    }
    // Only opening is exercised here, with no button pressed, so the fake library must have
    // recorded nothing.
    EXPECT_TRUE(lib.calls.empty()) << "opening sends nothing";
}

TEST_F(CouponMenu, ItemEntriesSetItemFiscalAndTheNonFiscalLook) {
    const struct {
        const char *item;
        bool itemFiscal, obsShown;
    } cases[] = {
        {"DescontoemItemFiscal1", true, false}, {"DescontoemItemNoFiscal1", false, true},
        {"CancelarItemFiscal1", true, false},   {"CancelarItemNoFiscal1", false, false},
        {"DescontoemItemFiscal1", true, false}, // the note is gone again with a fresh instance
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Starts from the opposite value so the check proves the entry writes the flag: for
        // DescontoemItemFiscal1 it starts false and must read true in the snapshot and afterwards.
        ItemFiscal = !c.itemFiscal;
        trigger(c.item);
        EXPECT_EQ(seen.itemFiscal, c.itemFiscal);
        EXPECT_EQ(seen.obsShown, c.obsShown);
        EXPECT_EQ(ItemFiscal, c.itemFiscal) << "kept after closing";
    }
    // Other entries leave the flag as the last item entry set it.
    trigger("DescontoemItemNoFiscal1");
    // Neither of these entries writes the flag, so it stays false from the non-fiscal discount
    // entry.
    trigger("VendeItemFiscal1");
    trigger("AlterarSubTotal2");
    EXPECT_FALSE(ItemFiscal);
}

TEST_F(CouponMenu, TheNonFiscalNoteIsHiddenAgainWhenTheDialogCloses) {
    // Closed by its exit button or by the window's close box.
    for (bool byExitButton : {true, false}) {
        SCOPED_TRACE(byExitButton ? "exit button" : "close box");
        bool shownWhileOpen = false, shownAfterClosing = true;
        // Showing inside the hook makes lblObs really visible; then one of the two close paths
        // runs, and the label must end explicitly hidden.
        during = [&](QDialog &d) {
            // The cast holds because this entry opens a TfrmAcresceItem, as the first test checks
            // by class name.
            auto &discount = static_cast<TfrmAcresceItem &>(d);
            d.show();
            shownWhileOpen = discount.lblObs->isVisible();
            if (byExitButton)
                discount.btnSair->click();
            else
                d.close();
            // isHidden, not isVisible: a closed dialog makes every child invisible anyway, while
            // only an explicit hide sets the hidden flag.
            shownAfterClosing = !discount.lblObs->isHidden();
        };
        trigger("DescontoemItemNoFiscal1");
        EXPECT_TRUE(shownWhileOpen);
        EXPECT_FALSE(shownAfterClosing);
    }
}

TEST_F(CouponMenu, CancellationEntriesReachTheirOperation) {
    const struct {
        const char *item, *function;
    } cases[] = {
        {"CancelarItemNoFiscal1", "Tolvo_CancelaItemNaoFiscalMFD"},
        {"CancelarItemFiscal1", "Tolvo_CancelaItemGenerico"},
        {"CancelarItemNoFiscal1", "Tolvo_CancelaItemNaoFiscalMFD"},
    };
    // Types item 7 and calls the click handler directly; the first recorded argument must be that
    // text, quoted by the summary.
    during = [](QDialog &d) {
        auto &cancel = static_cast<TfrmCancelarItem &>(d);
        cancel.edtNumItem->setText("7");
        cancel.btnConectarClick();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared per case so calls() holds only this entry's calls.
        lib.clear();
        trigger(c.item);
        // Each cancel sends its own operation and then the status query; repeating the non-fiscal
        // entry after the fiscal one shows the operation follows the entry, not the previous
        // choice.
        EXPECT_EQ(calls(), (std::vector<std::string>{c.function, "Tolvo_VerificaEstadoImpressora"}));
        EXPECT_EQ(lib.calls[0].summary(), "\"7\"");
    }
}

TEST_F(CouponMenu, TwoOpeningsAreTwoFreshInstances) {
    during = [](QDialog &d) { static_cast<TfrmAcresceItem &>(d).edtNumItem->setText("12"); };
    trigger("DescontoemItemFiscal1");
    // The first opening typed 12; an empty field here holds only if the second opening builds a
    // new TfrmAcresceItem.
    during = [](QDialog &d) { EXPECT_EQ(static_cast<TfrmAcresceItem &>(d).edtNumItem->text(), ""); };
    trigger("DescontoemItemFiscal1");
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(CouponMenu, StartupMakesHiddenInstancesInOrder) {
    // FindDirectChildrenOnly below keeps dialogs nested deeper in other widgets out of the check.
    createStartupForms(&window);
    QStringList mine;
    const QStringList ours = {"TfrmAbreCNF",          "TAbreCNFVinc",           "TfrmTextoLivre",
                              "TfrmEstornoVinculado", "TfrmRelatorioGerencial", "TfrmAllCupom"};
    for (QDialog *d : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        // Every direct dialog child must be hidden, not only the six listed in ours.
        EXPECT_TRUE(d->isHidden()) << d->metaObject()->className();
        if (ours.contains(d->metaObject()->className()))
            mine << d->metaObject()->className();
    }
    // Compared as lists, so order counts: findChildren walks children in the order they were
    // added, so this checks the order of creation.
    EXPECT_EQ(mine, ours);
}

} // namespace
