/*
 * Defines the main window's menus, their entries and the actions that no entry carries, as static
 * tables. The window's buildMenu walks these tables to create menus, items and named actions. Each
 * entry's run is made either by direct, which calls a slot of the window it is handed, or by
 * open<D>, which has that window open a new D through openDialog after an optional adjust step.
 * The adjust steps for item discounts and cancellations set the shared ItemFiscal flag, so one
 * dialog class serves both the fiscal and the non-fiscal menu, and the flag is set before the
 * dialog shows. Both tables are built on the first call, and the same vectors are returned
 * afterwards.
 */
#include "app/MainMenu.h"

#include "app/UDemoZel.h"
#include "dialogs/DialogGlobals.h"
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UAcresceItem.h"
#include "dialogs/coupon/UAcresceSubtotal.h"
#include "dialogs/coupon/UAllCupom.h"
#include "dialogs/coupon/UCancelaItem.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "dialogs/docprinter/UAutenticaDocumento.h"
#include "dialogs/docprinter/UCortarPapel.h"
#include "dialogs/docprinter/UImprimeCheque.h"
#include "dialogs/files/UGeraRFD.h"
#include "dialogs/files/URelatoriosSintegra.h"
#include "dialogs/files/USpedfiscal.h"
#include "dialogs/nonfiscal/UAbreCNF.h"
#include "dialogs/nonfiscal/UAbreCNFVinc.h"
#include "dialogs/nonfiscal/UEmiteItemNF.h"
#include "dialogs/nonfiscal/UEstornoCNFVinculado.h"
#include "dialogs/nonfiscal/URelatorioGerencial.h"
#include "dialogs/nonfiscal/UTextoLivre.h"
#include "dialogs/programming/UAlterarFormaTot.h"
#include "dialogs/programming/UDefAliq.h"
#include "dialogs/programming/UDefCupomNaoFiscal.h"
#include "dialogs/programming/UDefDepartamento.h"
#include "dialogs/programming/UDefMeioPgto.h"
#include "dialogs/programming/UDefRelatorioGerencial.h"
#include "dialogs/programming/UProgramaHorarioVerao.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/readings/ULeituraMF.h"
#include "dialogs/readings/ULeituraMFMFD.h"
#include "dialogs/readings/ULeituraX.h"
#include "dialogs/readings/UReducaoZ.h"
#include "dialogs/status/UAliquotas.h"
#include "dialogs/status/UCNF.h"
#include "dialogs/status/UDadosCliche.h"
#include "dialogs/status/UDadosECF.h"
#include "dialogs/status/UDadosUltimaRedZ.h"
#include "dialogs/status/UDataHora.h"
#include "dialogs/status/UItensCupom.h"
#include "dialogs/status/UMeiosPgto.h"
#include "dialogs/status/UStatusCupom.h"
#include "dialogs/status/UStatusEstadoFiscal.h"
#include "dialogs/status/UStatusImp.h"
#include "dialogs/status/UStatusLeituraIndicadores.h"
#include "dialogs/status/UStatusRelatoriosGerenciais.h"
#include "dialogs/status/UStatusTotalizadoresNF.h"
#include "dialogs/status/UTroco.h"

#include <QLabel>

namespace {

using Run = std::function<void(TfrmDemoZel &)>;

// An empty Run, which buildMenu tests as false. sep gives it to every separator, so no handler is
// connected for them.
const Run none; // the dialog arrives with its subsystem

// Binds a member slot to whichever window the menu code passes at trigger time. The table
// therefore holds no window pointer and can be built before any window exists.
Run direct(void (TfrmDemoZel::*handler)()) {
    return [handler](TfrmDemoZel &w) { (w.*handler)(); };
}

// Opens a dialog the standard way, after an optional adjustment of the new instance.
template <class D> Run open(std::function<void(D &)> adjust = {}) {
    // adjust is captured by value, so the Run keeps it after open returns. Each trigger makes a
    // fresh D through openDialog, which skips adjust when it is empty, as the default is.
    return [adjust](TfrmDemoZel &w) { w.openDialog<D>(adjust); };
}

// The item entries: the fiscal ones keep the designed dialogs, the non-fiscal ones retitle them.
void fiscalItem(QDialog &) {
    // Taking a QDialog& lets this one function convert to the adjust type of both TfrmAcresceItem
    // and TfrmCancelarItem. The flag is set back to true on every fiscal opening, because a
    // non-fiscal opening before it left the flag false and nothing else in these tables resets it.
    ItemFiscal = true;
}
// Adjusts the same TfrmAcresceItem that the fiscal entry uses: a new title, ItemFiscal cleared and
// the lblObs note shown, all before openDialog runs the dialog modally.
void nonFiscalDiscount(TfrmAcresceItem &d) {
    // The captions here are UTF-8 literals, and fromUtf8 keeps their accented letters intact.
    d.setWindowTitle(QString::fromUtf8("Desconto/Acréscimo Item Não Fiscal"));
    ItemFiscal = false;
    d.lblObs->setVisible(true);
    // The note belongs to this showing only: hidden again as the dialog closes.
    QObject::connect(&d, &QDialog::finished, d.lblObs, &QWidget::hide);
}
// The cancel dialog is shared with the fiscal menu in the same way. Only the flag and the title
// tell the two openings apart.
void nonFiscalCancel(TfrmCancelarItem &d) {
    ItemFiscal = false;
    d.setWindowTitle(QString::fromUtf8("Cancelar Item Não Fiscal"));
}

// Caption "-" makes buildMenu add a separator. Its name is still registered, so menuItem finds it,
// and the null action and empty run leave it unconnected.
MenuEntryDef sep(const char *name) {
    return {"-", name, nullptr, none};
}

} // namespace

// Menus and entries appear in this order on the bar and in each menu. actCancelCupom,
// actAlterarSubtotal, actPagamento and actEncerrarCupom each appear in both coupon menus.
// buildMenu makes one action per name, so both items run the same handler.
const std::vector<MenuDef> &mainMenu() {
    // A function-local static is built once, on the first call, and every later call returns a
    // reference to the same vector.
    static const std::vector<MenuDef> menu = {
        {"&ECF",
         "PortaSerial1",
         {
             {"&Conectar", "Conectar1", "actConectar", direct(&TfrmDemoZel::actConectarExecute)},
             {"&Desconectar", "Desconectar1", "actDesconectar", direct(&TfrmDemoZel::actDesconectarExecute)},
             sep("N2"),
             {"&Abrir Gaveta", "AbrirGaveta1", nullptr, direct(&TfrmDemoZel::AbrirGaveta1Click)},
             sep("N14"),
             {"&Sair", "Sair1", "actSair", direct(&TfrmDemoZel::actSairExecute)},
         }},
        {"&Relatórios",
         "Relatrios1",
         {
             {"Leitura &X...", "EmitirLeituraX1", "actLeituraX", open<TFrmLeituraX>()},
             {"Redução &Z...", "Emi1", "actReducaoZ", open<TfrmReducaoZ>()},
             sep("N3"),
             {"Leitura da &Memória Fiscal...", "LeituradaMemriaFiscalMFD1", "actLeituraMFMFD",
              open<TfrmLeituraMFMFD>()},
             {"Leitura da Fita Detalhe...", "DownloadMFD1", nullptr, open<TfrmDownloadMFD>()},
             sep("N1"),
             {"&Relatorio Gerencial ...", "AbreRelatorioGerencial1", nullptr, open<TfrmRelatorioGerencial>()},
             sep("N13"),
             {"Gera RFD...", "GeraRFD1", nullptr, open<TfrmGeraRFD>()},
             {"SPED Fiscal...", "SPEDFiscal1", nullptr, open<TfrmSPEDFiscal>()},
             {"Relatórios Sintegra ...", "Relatriotipo60Mestre1", nullptr, open<TfrmRelatoriosSintegra>()},
         }},
        {"&Status",
         "Status1",
         {
             {"&Impressora...", "StatusdaImpressora1", "actStatusImpressora", open<TfrmStatusImp>()},
             {"&Cupom...", "Cupom1", "actStatusCupom", open<TfrmStatusCupom>()},
             {"Estado Fiscal...", "EstadoFiscal1", nullptr, open<TFrmStatusEstadoFiscal>()},
             {"Data e Hora...", "DataeHora1", nullptr, open<TfrmDataHora>()},
             {"Leitura de Indicadores...", "LeituradeIndicadores1", nullptr,
              open<TfrmStatusLeituraIndicadores>()},
             sep("N4"),
             {"&Alíquotas...", "Alquota1", "actStatusAliq", open<TfrmAliquotas>()},
             {"&Formas de Pagamentos...", "FormasdePagamento1", "actStatusMeiosPgto", open<TfrmMeiosPgto>()},
             {"Troco...", "Troco", nullptr, open<TfrmStatusTroco>()},
             {"Totalizadores Não Fiscais...", "otalizadoresNoFiscais1", nullptr, open<TfrmTotalizadoresNF>()},
             {"&Comprovantes Não Fiscais (CNF's)...", "CuponsNoFiscais1", "actStatusCNF", open<TfrmCNF>()},
             {"&Número de Itens...", "NumItens", "actDadosZ", open<TfrmStatusNumeroItens>()},
             {"Relatórios Gerenciais...", "RelatriosGerenciais1", nullptr, open<TfrmStatusRelatGerenciais>()},
             sep("N5"),
             {"Dados da Última Redução Z", "DadosdaltimaReduoZ1", nullptr, open<TfrmDadosUltimaRedZ>()},
             {"Dados do &Proprietário...", "DadosdoProrietrioClich1", "actDadosCliche",
              open<TfrmDadosCliche>()},
             {"Dados do &Emissor de Comprovante Fiscal (ECF) ...", "DadossobreEmisordeComprovanteFiscalECF1",
              "actStatusECF", open<TfrmDadosECF>()},
         }},
        {"&Programações",
         "Programaes1",
         {
             {"Cadastrar &Alíquota...", "CadastrarAlquota1", "actCadAliq", open<TfrmDefAliq>()},
             {"Cadastrar &Formas de Pagamento...", "CadastrarFormasdePagamento1", "actCadMeioPgto",
              open<TfrmDefMeioPgto>()},
             {"Cadastrar &Relatório Gerencial ...", "CadastrarRelatrioGerencial1", nullptr,
              open<TfrmDefRelatorioGerencial>()},
             {"Cadastrar Cupom &Não Fiscal ...", "CadastrarCupomNoFiscal1", nullptr,
              open<TfrmDefCupomNaoFiscal>()},
             {"Cadastrar &Departamento ...", "CadastrarDepartamento1", nullptr, open<TfrmDefDepartamento>()},
             sep("N6"),
             {"&Programa Horário de Verão...", "ProgramaHorriodeVero1", nullptr,
              open<TfrmProgramaHorarioVerao>()},
             {"Alterar forma de totalização de cupom (Arredondamento/Truncamento)...",
              "AlterarformadetotalizaodecupomArredondamentoTruncamento1", nullptr,
              open<TfrmAlterarFormaTotalizacao>()},
         }},
        {"&Cupom Fiscal",
         "CupomFiscal1",
         {
             {"&Abrir Cupom Fiscal...", "AbrirCupomFiscal1", "actAbreCupomFiscal", open<TfrmAbreCupom>()},
             {"&Vender Item Fiscal...", "VendeItemFiscal1", "actVendeItem", open<TfrmVendeItem>()},
             {"&Desconto/Acréscimo em Item Fiscal...", "DescontoemItemFiscal1", "actAcresceItem",
              open<TfrmAcresceItem>(fiscalItem)},
             sep("N7"),
             {"Cancelar &Item...", "CancelarItemFiscal1", "actCancelItem",
              open<TfrmCancelarItem>(fiscalItem)},
             {"Cancelar &Cupom", "CancelarCupomFiscal1", "actCancelCupom",
              direct(&TfrmDemoZel::actCancelCupomExecute)},
             sep("N8"),
             {"Alterar &Subtotal...", "AlterarSubtotal1", "actAlterarSubtotal", open<TfrmAlterarSubtotal>()},
             {"&Pagamento...", "Pagamento1", "actPagamento", open<TfrmPagamento>()},
             {"&Encerrar Cupom...", "FinalizarVenda1", "actEncerrarCupom", open<TfrmEncerrarDoc>()},
             {"&Emissão Completa...", "EmissoCompleta1", nullptr, open<TfrmAllCupom>()},
         }},
        {"Cupom &Não Fiscal",
         "CupomNoFiscal1",
         {
             {"&Abrir Cupom NF...", "AbrirCupomNoFiscalCNF1", "actAbreCupomNF", open<TfrmAbreCNF>()},
             {"Abrir Cupom Não Fiscal Vinculado...", "AbrirCupomNoFiscalVinculado1", nullptr,
              open<TAbreCNFVinc>()},
             sep("N12"),
             {"Emitir Item &NF...", "EmitirItemNoFiscal1", "actEmiteItemNF", open<TfrmEmiteItemNF>()},
             {"&Desconto/Acréscimo Item NF...", "DescontoemItemNoFiscal1", "actAcresceItemNF",
              open<TfrmAcresceItem>(nonFiscalDiscount)},
             {"&Usa Comprovante Não Fiscal ...", "UsaComprovanteNoFiscal1", nullptr, open<TfrmTextoLivre>()},
             sep("N9"),
             {"Emitir segunda via", "Emitirsegundavia1", nullptr,
              direct(&TfrmDemoZel::Emitirsegundavia1Click)},
             sep("N11"),
             {"Cancelar &Item NF...", "CancelarItemNoFiscal1", "actCancelItemNF",
              open<TfrmCancelarItem>(nonFiscalCancel)},
             {"Cancelar &Cupom", "CancelarCupomNoFiscal1", "actCancelCupom",
              direct(&TfrmDemoZel::actCancelCupomExecute)},
             {"E&storno Cupom Não Fiscal Vinculado ...", "EstornoCupomNoFiscalVinculado1", nullptr,
              open<TfrmEstornoVinculado>()},
             sep("N10"),
             {"Alterar &Subtotal...", "AlterarSubTotal2", "actAlterarSubtotal", open<TfrmAlterarSubtotal>()},
             {"&Pagamento...", "Pagamento2", "actPagamento", open<TfrmPagamento>()},
             {"&Encerrar Cupom...", "FinalizarCupomNoFiscalCNF1", "actEncerrarCupom",
              open<TfrmEncerrarDoc>()},
         }},
        {"Comandos KR4500TX",
         "Cheques1",
         {
             {"&Imprime Cheque", "ImprimeCheque1", nullptr, open<TfrmImprimeCheque>()},
             sep("N15"),
             {"Autenticar Documento", "AutenticaDocumento1", nullptr, open<TfrmAutenticaDocumento>()},
             {"Cortar Papel", "CortarPapel1", nullptr, open<TfrmCortarPapel>()},
         }},
    };
    return menu;
}

// Actions registered by name only, after the menu's own. actAlterarCliche opens the same dialog
// class as the "Dados do Proprietário" entry, but as a separate action.
const std::vector<LooseActionDef> &looseActions() {
    static const std::vector<LooseActionDef> actions = {
        {"actLeituraMF", "Leitura da &Memória Fiscal", open<TfrmLeituraMF>()},
        {"actAlterarCliche", "Alterar Dados &Clichê...", open<TfrmDadosCliche>()},
    };
    return actions;
}
