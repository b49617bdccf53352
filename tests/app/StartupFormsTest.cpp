// The hidden dialog instances of start-up: all made, in the program's order, hidden, with the
// effects of their creation; they lay out their controls only when shown, and then have exactly
// what a dialog the menu opens has.
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "dialogs/coupon/UAllCupom.h"
#include "dialogs/docprinter/UAutenticaDocumento.h"
#include "dialogs/docprinter/UCortarPapel.h"
#include "dialogs/docprinter/UImprimeCheque.h"
#include "dialogs/files/UGeraRFD.h"
#include "dialogs/files/URelatoriosSintegra.h"
#include "dialogs/files/USpedfiscal.h"
#include "dialogs/nonfiscal/UAbreCNF.h"
#include "dialogs/nonfiscal/UAbreCNFVinc.h"
#include "dialogs/nonfiscal/UEstornoCNFVinculado.h"
#include "dialogs/nonfiscal/URelatorioGerencial.h"
#include "dialogs/nonfiscal/UTextoLivre.h"
#include "dialogs/programming/UAlterarFormaTot.h"
#include "dialogs/programming/UDefCupomNaoFiscal.h"
#include "dialogs/programming/UDefDepartamento.h"
#include "dialogs/programming/UDefRelatorioGerencial.h"
#include "dialogs/programming/UProgramaHorarioVerao.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/status/UDadosUltimaRedZ.h"
#include "dialogs/status/UDataHora.h"
#include "dialogs/status/UItensCupom.h"
#include "dialogs/status/UStatusEstadoFiscal.h"
#include "dialogs/status/UStatusLeituraIndicadores.h"
#include "dialogs/status/UStatusRelatoriosGerenciais.h"
#include "dialogs/status/UStatusTotalizadoresNF.h"
#include "dialogs/status/UTroco.h"
#include "tests/support/DialogFixture.h"

#include <QComboBox>
#include <QDate>
#include <QMetaProperty>
#include <QSpinBox>

namespace {

// Each test gets a fresh main window as a member, built before the test body and destroyed after
// it, so start-up dialogs made on it never carry over from one test to the next.
class StartupForms : public testsupport::DialogFixture {
protected:
    // An empty override means the base fixture's own SetUp does not run for these tests.
    void SetUp() override {} // the main window installs its own result reporting
    TfrmDemoZel window;
};

// findChildren with FindDirectChildrenOnly lists the window's children in the order they were
// added, so comparing class names also checks the order in which createStartupForms makes them.
TEST_F(StartupForms, EveryHiddenInstanceInTheProgramsOrder) {
    createStartupForms(&window);
    QStringList made;
    for (QDialog *d : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(d->isHidden()) << d->metaObject()->className();
        made << d->metaObject()->className();
    }
    // Twenty-six classes; all but TfrmStatusTroco, TfrmStatusNumeroItens and TfrmTotalizadoresNF
    // also appear in the late-build list below.
    EXPECT_EQ(made, (QStringList{"TfrmAbreCNF",
                                 "TAbreCNFVinc",
                                 "TfrmStatusTroco",
                                 "TfrmStatusNumeroItens",
                                 "TfrmAlterarFormaTotalizacao",
                                 "TfrmProgramaHorarioVerao",
                                 "TfrmDefCupomNaoFiscal",
                                 "TfrmDefDepartamento",
                                 "TfrmDefRelatorioGerencial",
                                 "TfrmImprimeCheque",
                                 "TfrmDownloadMFD",
                                 "TfrmTextoLivre",
                                 "TfrmEstornoVinculado",
                                 "TfrmRelatorioGerencial",
                                 "TfrmAllCupom",
                                 "TfrmRelatoriosSintegra",
                                 "TFrmStatusEstadoFiscal",
                                 "TfrmGeraRFD",
                                 "TfrmDataHora",
                                 "TfrmTotalizadoresNF",
                                 "TfrmAutenticaDocumento",
                                 "TfrmCortarPapel",
                                 "TfrmStatusRelatGerenciais",
                                 "TfrmStatusLeituraIndicadores",
                                 "TfrmDadosUltimaRedZ",
                                 "TfrmSPEDFiscal"}));
    EXPECT_TRUE(lib.calls.empty()) << "making them asks the printer nothing";
    // The fixture's boxes record must also stay empty while the dialogs are only created.
    EXPECT_TRUE(boxes.boxes.empty());
}

// Checks what creation alone leaves behind: the RFD dialog registers itself at once, but only
// showing a dialog lays out its controls and runs its creation step.
TEST_F(StartupForms, CreationEffectsOfTheInstancesThatWait) {
    createStartupForms(&window);
    auto *rfd = window.findChild<TfrmGeraRFD *>();
    ASSERT_NE(rfd, nullptr);
    EXPECT_EQ(TfrmGeraRFD::registered(), rfd) << "the RFD dialog made last drives the reduction run's bar";
    EXPECT_TRUE(rfd->findChildren<QWidget *>().isEmpty()) << "nothing laid out while it is never shown";

    auto *sintegra = window.findChild<TfrmRelatoriosSintegra *>();
    ASSERT_NE(sintegra, nullptr);
    // Showing builds the dialog: the month combo takes the current month's index counting from
    // zero (March gives 2), and the spin box takes the current year.
    sintegra->show();
    EXPECT_EQ(sintegra->cmbMes->currentIndex(), QDate::currentDate().month() - 1) << "its FormCreate ran";
    EXPECT_EQ(sintegra->updContador->value(), QDate::currentDate().year());
    sintegra->hide();
    rfd->show();
    EXPECT_NE(rfd->dtpInicio, nullptr) << "the pickers come with the controls";
    rfd->hide();
}

// Every control, in creation order, with its place and the value it holds for the operator.
QStringList controls(QWidget &dialog) {
    QStringList out{dialog.objectName() + " " + dialog.windowTitle() + " " +
                    QString::number(dialog.size().width()) + "x" + QString::number(dialog.size().height())};
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        // The USER property is the value the control holds, such as a line edit's text or a spin
        // box's value; widgets without one get an empty field.
        const QMetaProperty value = w->metaObject()->userProperty();
        QString line = QString(w->metaObject()->className()) + " " + w->objectName() + " " +
                       (value.isValid() ? value.read(w).toString() : QString()) + " " +
                       (w->isVisibleTo(&dialog) ? "shown " : "hidden ");
        const QRect r = w->geometry();
        line += QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        out << line;
    }
    return out;
}

// Typed fixture run once for each dialog class in Waiting; it does not override SetUp, so the base
// fixture's set-up runs.
template <class Dialog> class LateBuild : public testsupport::DialogFixture {};
using Waiting =
    ::testing::Types<TfrmAbreCNF, TAbreCNFVinc, TfrmAlterarFormaTotalizacao, TfrmProgramaHorarioVerao,
                     TfrmDefCupomNaoFiscal, TfrmDefDepartamento, TfrmDefRelatorioGerencial, TfrmImprimeCheque,
                     TfrmDownloadMFD, TfrmTextoLivre, TfrmEstornoVinculado, TfrmRelatorioGerencial,
                     TfrmAllCupom, TfrmRelatoriosSintegra, TFrmStatusEstadoFiscal, TfrmGeraRFD, TfrmDataHora,
                     TfrmAutenticaDocumento, TfrmCortarPapel, TfrmStatusRelatGerenciais,
                     TfrmStatusLeituraIndicadores, TfrmDadosUltimaRedZ, TfrmSPEDFiscal>;
TYPED_TEST_SUITE(LateBuild, Waiting);

// Builds the same dialog two ways, deferred through BuiltWhenShown and directly, shows both and
// requires identical snapshots, so deferring the build must change no control, value, title, size
// or position.
TYPED_TEST(LateBuild, ShownItIsTheDialogTheMenuOpens) {
    dialogs::BuiltWhenShown<TypeParam> late(nullptr);
    // The template keyword is needed because late's type depends on TypeParam; before show, no
    // child widget exists yet.
    EXPECT_TRUE(late.template findChildren<QWidget *>().isEmpty());
    late.show();
    TypeParam now(nullptr);
    now.show();
    EXPECT_EQ(controls(late), controls(now));
    // At least a header and two controls, so two empty dialogs cannot pass the comparison above by
    // matching trivially.
    EXPECT_FALSE(controls(now).size() < 3);
}

} // namespace
