/*
 * Makes one hidden instance of each listed dialog class as a child of the given owner, which
 * deletes them together with itself. These instances are separate from the ones the menu opens
 * through openDialog. hidden<> picks, at compile time, between the plain class and a
 * dialogs::BuiltWhenShown wrapper, then hides the dialog and passes it to the optional made
 * callback.
 */
#include "app/StartupForms.h"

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

#include <QWidget>
#include <type_traits>

namespace {

template <class Dialog> void hidden(QWidget *owner, void (*made)(QDialog *)) {
    // Owned by the main window, never shown: a dialog that can wait lays out its controls
    // only if it ever is.
    QDialog *dialog;
    // The wrapper is chosen for classes with a (QWidget *, dialogs::Build) constructor; any other
    // class is constructed with just the owner.
    if constexpr (std::is_constructible_v<Dialog, QWidget *, dialogs::Build>)
        dialog = new dialogs::BuiltWhenShown<Dialog>(owner);
    else
        dialog = new Dialog(owner);
    dialog->hide();
    // made is null when the caller passes none, as the default argument does. It runs after
    // hide(), so the callback always receives a hidden dialog.
    if (made)
        made(dialog);
}

} // namespace

// Each hidden<> call finishes, callback included, before the next begins, so made sees the dialogs
// one at a time in this order.
void createStartupForms(QWidget *owner, void (*made)(QDialog *)) {
    // In the order the program has always made them.
    hidden<TfrmAbreCNF>(owner, made);
    hidden<TAbreCNFVinc>(owner, made);
    hidden<TfrmStatusTroco>(owner, made);
    hidden<TfrmStatusNumeroItens>(owner, made);
    hidden<TfrmAlterarFormaTotalizacao>(owner, made);
    hidden<TfrmProgramaHorarioVerao>(owner, made);
    hidden<TfrmDefCupomNaoFiscal>(owner, made);
    hidden<TfrmDefDepartamento>(owner, made);
    hidden<TfrmDefRelatorioGerencial>(owner, made);
    hidden<TfrmImprimeCheque>(owner, made);
    hidden<TfrmDownloadMFD>(owner, made);
    hidden<TfrmTextoLivre>(owner, made);
    hidden<TfrmEstornoVinculado>(owner, made);
    hidden<TfrmRelatorioGerencial>(owner, made);
    hidden<TfrmAllCupom>(owner, made);
    hidden<TfrmRelatoriosSintegra>(owner, made);
    hidden<TFrmStatusEstadoFiscal>(owner, made);
    hidden<TfrmGeraRFD>(owner, made);
    hidden<TfrmDataHora>(owner, made);
    hidden<TfrmTotalizadoresNF>(owner, made);
    hidden<TfrmAutenticaDocumento>(owner, made);
    hidden<TfrmCortarPapel>(owner, made);
    hidden<TfrmStatusRelatGerenciais>(owner, made);
    hidden<TfrmStatusLeituraIndicadores>(owner, made);
    hidden<TfrmDadosUltimaRedZ>(owner, made);
    hidden<TfrmSPEDFiscal>(owner, made);
}
