#include "app/StartupForms.h"

#include "dialogs/coupon/UAllCupom.h"
#include "dialogs/docprinter/UAutenticaDocumento.h"
#include "dialogs/docprinter/UCortarPapel.h"
#include "dialogs/docprinter/UImprimeCheque.h"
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

#include <QWidget>

namespace {

template <class Dialog> void hidden(QWidget *owner) {
    auto *dialog = new Dialog(owner); // owned by the main window, never shown
    dialog->hide();
}

} // namespace

void createStartupForms(QWidget *owner) {
    // In the order the program has always made them; each dialog joins as it lands.
    hidden<TfrmAbreCNF>(owner);
    hidden<TAbreCNFVinc>(owner);
    hidden<TfrmAlterarFormaTotalizacao>(owner);
    hidden<TfrmProgramaHorarioVerao>(owner);
    hidden<TfrmDefCupomNaoFiscal>(owner);
    hidden<TfrmDefDepartamento>(owner);
    hidden<TfrmDefRelatorioGerencial>(owner);
    hidden<TfrmImprimeCheque>(owner);
    hidden<TfrmTextoLivre>(owner);
    hidden<TfrmEstornoVinculado>(owner);
    hidden<TfrmRelatorioGerencial>(owner);
    hidden<TfrmAllCupom>(owner);
    hidden<TfrmAutenticaDocumento>(owner);
    hidden<TfrmCortarPapel>(owner);
}
