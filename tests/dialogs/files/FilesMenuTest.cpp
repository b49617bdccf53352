// The fiscal file entries of the "Relatórios" menu and the hidden start-up instances.
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "dialogs/files/UGeraRFD.h"
#include "tests/support/DialogFixture.h"

#include <QAction>

namespace {

class FilesMenu : public testsupport::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Modal dialogs are not run here. The hook records each one as "class: title" in opening
        // order, and for the RFD dialog it notes whether that instance is the registered one at
        // the moment it would be shown.
        TfrmDemoZel::modalOverride = [this](QDialog &d) {
            shown << QString(d.metaObject()->className()) + ": " + d.windowTitle();
            if (auto *rfd = qobject_cast<TfrmGeraRFD *>(&d))
                registeredWhileShown = TfrmGeraRFD::registered() == rfd;
        };
    }
    void TearDown() override {
        // The hook is static, so it is cleared here; otherwise later tests would still skip real
        // modal loops.
        TfrmDemoZel::modalOverride = nullptr;
        DialogFixture::TearDown();
    }
    QStringList shown;
    bool registeredWhileShown = false;
    TfrmDemoZel window;
};

TEST_F(FilesMenu, EntriesOpenTheirDialogs) {
    for (const char *item : {"GeraRFD1", "SPEDFiscal1", "Relatriotipo60Mestre1"}) {
        QAction *a = window.menuItem(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    EXPECT_EQ(shown, (QStringList{"TfrmGeraRFD: Gera Ato Cotepe", "TfrmSPEDFiscal: SPED Fiscal",
                                  QString::fromUtf8("TfrmRelatoriosSintegra: Relatórios Sintegra")}));
    EXPECT_TRUE(registeredWhileShown) << "the open dialog's bar is the one the reduction run drives";
    EXPECT_TRUE(window.findChildren<QDialog *>().isEmpty()) << "each opening is destroyed as it closes";
    // Opening the three dialogs makes no call to the fiscal library.
    EXPECT_TRUE(lib.calls.empty());
}

TEST_F(FilesMenu, StartupMakesHiddenInstancesInOrder) {
    createStartupForms(&window);
    const QStringList ours = {"TfrmAllCupom", "TfrmRelatoriosSintegra", "TfrmGeraRFD", "TfrmSPEDFiscal"};
    QStringList seen;
    // Only direct children are checked, so widgets nested inside the start-up dialogs are neither
    // required to be hidden nor counted in the order.
    for (QDialog *d : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(d->isHidden()) << d->metaObject()->className();
        if (ours.contains(d->metaObject()->className()))
            seen << d->metaObject()->className();
    }
    EXPECT_EQ(seen, ours);
    // Their creation handlers ran: the RFD dialog registered itself; its pickers come with its
    // controls, when it is shown.
    auto *rfd = window.findChild<TfrmGeraRFD *>();
    ASSERT_NE(rfd, nullptr);
    // Creating the hidden instance is enough to register it; it does not have to be shown.
    EXPECT_EQ(TfrmGeraRFD::registered(), rfd);
    rfd->show();
    EXPECT_NE(rfd->dtpInicio, nullptr);
    rfd->hide();
    EXPECT_TRUE(lib.calls.empty());
}

} // namespace
