/*
 * Implements the main window. The constructor lays out the three status-bar panels and builds the
 * menu bar and named actions from the mainMenu and looseActions tables. Only then does it hand a
 * FormsResultUi on the printer panel to the gateway and publish the window in frmDemoZel; the
 * destructor withdraws both only where they still point here. Device-command slots call a gateway
 * operation, pass its result to CheckResult and report success in a box. Dialogs go through
 * showModal, which a static override can replace.
 */
#include "app/UDemoZel.h"

#include "app/MainMenu.h"
#include "forms/AnsiText.h"
#include "forms/FormsResultUi.h"
#include "forms/MessageBoxes.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

TfrmDemoZel *frmDemoZel = nullptr;
// Empty by default, so showModal falls back to exec().
std::function<void(QDialog &)> TfrmDemoZel::modalOverride;

namespace {

// A direct operation: the call, the check, and the success box.
void runDirect(int32_t (*operation)()) {
    // The success box appears only when CheckResult accepts the returned code.
    if (gateway::CheckResult(operation()))
        forms::showMessage(forms::fromAnsi(gateway::MsgSucesso));
}

} // namespace

TfrmDemoZel::TfrmDemoZel(QWidget *parent) : QMainWindow(parent) {
    setObjectName("frmDemoZel");
    setWindowTitle("DemoZel");
    resize(640, 420);

    mnuPrincipal = menuBar();
    mnuPrincipal->setObjectName("mnuPrincipal");
    // A plain QObject that parents every named action, so the actions are deleted with the window
    // even though they sit on no menu.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName("ActionList1");

    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    panelStatus = new QLabel("Status:", StatusBar1);
    panelPrinter = new QLabel(StatusBar1);
    panelDate = new QLabel(StatusBar1);
    panelStatus->setMinimumWidth(60);
    panelDate->setMinimumWidth(90);
    for (QLabel *panel : {panelStatus, panelPrinter, panelDate})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(panelStatus);
    // Stretch 1 gives the printer panel all the spare width, while the other two panels keep their
    // minimum widths.
    StatusBar1->addWidget(panelPrinter, 1);
    StatusBar1->addWidget(panelDate);

    buildMenu();

    resultUi_ = std::make_unique<forms::FormsResultUi>(panelPrinter);
    gateway::setResultUi(resultUi_.get());
    // Published last, so any code that reaches the window through this pointer finds the status
    // bar and the result UI already built.
    frmDemoZel = this;
}

TfrmDemoZel::~TfrmDemoZel() {
    // Cleared only if still this window's, so a result UI or window installed later is left alone.
    if (gateway::resultUi() == resultUi_.get())
        gateway::setResultUi(nullptr);
    if (frmDemoZel == this)
        frmDemoZel = nullptr;
}

void TfrmDemoZel::buildMenu() {
    for (const MenuDef &menuDef : mainMenu()) {
        QMenu *menu = mnuPrincipal->addMenu(QString::fromUtf8(menuDef.caption));
        menu->setObjectName(menuDef.name);
        for (const MenuEntryDef &e : menuDef.entries) {
            const QString caption = QString::fromUtf8(e.caption);
            QAction *item = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
            item->setObjectName(e.item);
            items_[e.item] = item;
            if (caption == "-")
                continue;
            if (!e.action) {
                if (e.run)
                    connect(item, &QAction::triggered, this, [this, run = e.run] { run(*this); });
                continue;
            }
            // Entries bound to the same action run that action; it does what its first
            // entry with something to run says.
            QAction *&act = actions_[e.action];
            // operator[] inserted a null pointer for a new name, so the first entry that carries
            // the action creates it, with that entry's caption.
            if (!act) {
                act = new QAction(caption, ActionList1);
                act->setObjectName(e.action);
            }
            // The bound property marks an action whose run is already connected. A later entry
            // with a run adds no second handler, so one trigger runs one handler. An earlier entry
            // with no run leaves the action free to take a later entry's run.
            if (e.run && !act->property("bound").toBool()) {
                act->setProperty("bound", true);
                connect(act, &QAction::triggered, this, [this, run = e.run] { run(*this); });
            }
            // Each item forwards to its action, so clicking the item and triggering the action by
            // name do the same thing.
            connect(item, &QAction::triggered, act, &QAction::trigger);
        }
    }
    for (const LooseActionDef &a : looseActions()) {
        auto *act = new QAction(QString::fromUtf8(a.caption), ActionList1);
        act->setObjectName(a.name);
        actions_[a.name] = act;
        if (a.run)
            connect(act, &QAction::triggered, this, [this, run = a.run] { run(*this); });
    }
}

// Uses find rather than operator[], so asking for an unknown name returns nullptr without adding
// an entry.
QAction *TfrmDemoZel::action(const QString &name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QAction *TfrmDemoZel::menuItem(const QString &name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void TfrmDemoZel::showModal(QDialog &dialog) {
    if (modalOverride)
        modalOverride(dialog);
    else
        dialog.exec();
}

void TfrmDemoZel::showEvent(QShowEvent *event) {
    // Centred and dated the first time only: a restore (after midnight too) keeps both.
    if (!shown_) {
        shown_ = true;
        if (screen())
            move(screen()->availableGeometry().center() - rect().center());
        panelDate->setText(forms::DateToStr(QDate::currentDate()));
    }
    QMainWindow::showEvent(event);
}

void TfrmDemoZel::actConectarExecute() {
    runDirect(&DeviceGateway::AbrePortaSerial);
}
void TfrmDemoZel::actDesconectarExecute() {
    runDirect(&DeviceGateway::FechaPortaSerial);
}
void TfrmDemoZel::actCancelCupomExecute() {
    runDirect(&DeviceGateway::CancelaCupom);
}
void TfrmDemoZel::Emitirsegundavia1Click() {
    runDirect(&DeviceGateway::SegundaViaNaoFiscalVinculadoMFD);
}

void TfrmDemoZel::AbrirGaveta1Click() {
    if (gateway::CheckResult(DeviceGateway::AcionaGaveta()))
        forms::messageBox("Demo Zel", "Operação Realizada com Sucesso");
}

void TfrmDemoZel::actSairExecute() {
    if (forms::askYesNo("Demo Zel", "Você tem certeza que deseja encerrar o Demo Zel?"))
        close();
}
