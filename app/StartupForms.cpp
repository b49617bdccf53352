#include "app/StartupForms.h"

#include "dialogs/coupon/UAllCupom.h"
#include "dialogs/files/UGeraRFD.h"
#include "dialogs/files/URelatoriosSintegra.h"
#include "dialogs/files/USpedfiscal.h"
#include "dialogs/nonfiscal/UAbreCNF.h"
#include "dialogs/nonfiscal/UAbreCNFVinc.h"
#include "dialogs/nonfiscal/UEstornoCNFVinculado.h"
#include "dialogs/nonfiscal/URelatorioGerencial.h"
#include "dialogs/nonfiscal/UTextoLivre.h"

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
    hidden<TfrmTextoLivre>(owner);
    hidden<TfrmEstornoVinculado>(owner);
    hidden<TfrmRelatorioGerencial>(owner);
    hidden<TfrmAllCupom>(owner);
    hidden<TfrmRelatoriosSintegra>(owner);
    hidden<TfrmGeraRFD>(owner);
    hidden<TfrmSPEDFiscal>(owner);
}
