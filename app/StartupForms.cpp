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

namespace {

template <class Dialog> void hidden(QWidget *owner) {
    auto *dialog = new Dialog(owner); // owned by the main window, never shown
    dialog->hide();
}

} // namespace

void createStartupForms(QWidget *owner) {
    // In the order the program has always made them.
    hidden<TfrmAbreCNF>(owner);
    hidden<TAbreCNFVinc>(owner);
    hidden<TfrmStatusTroco>(owner);
    hidden<TfrmStatusNumeroItens>(owner);
    hidden<TfrmAlterarFormaTotalizacao>(owner);
    hidden<TfrmProgramaHorarioVerao>(owner);
    hidden<TfrmDefCupomNaoFiscal>(owner);
    hidden<TfrmDefDepartamento>(owner);
    hidden<TfrmDefRelatorioGerencial>(owner);
    hidden<TfrmImprimeCheque>(owner);
    hidden<TfrmDownloadMFD>(owner);
    hidden<TfrmTextoLivre>(owner);
    hidden<TfrmEstornoVinculado>(owner);
    hidden<TfrmRelatorioGerencial>(owner);
    hidden<TfrmAllCupom>(owner);
    hidden<TfrmRelatoriosSintegra>(owner);
    hidden<TFrmStatusEstadoFiscal>(owner);
    hidden<TfrmGeraRFD>(owner);
    hidden<TfrmDataHora>(owner);
    hidden<TfrmTotalizadoresNF>(owner);
    hidden<TfrmAutenticaDocumento>(owner);
    hidden<TfrmCortarPapel>(owner);
    hidden<TfrmStatusRelatGerenciais>(owner);
    hidden<TfrmStatusLeituraIndicadores>(owner);
    hidden<TfrmDadosUltimaRedZ>(owner);
    hidden<TfrmSPEDFiscal>(owner);
}
