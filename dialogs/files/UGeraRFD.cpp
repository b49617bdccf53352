/*
 * Builds the RFD generation dialog and handles everything it does while idle: the layout, the
 * radio choices that decide which interval inputs and file options are open, the busy caption and
 * the folder view. Date pickers lie over the two number edits and follow their bounds through an
 * event filter, so changing the interval kind only swaps which widget of each pair is visible. The
 * latest dialog created is kept in a guarded pointer that registered() hands to the reduction run.
 * Closing and Esc are refused while running_ is set; the run itself lives in UGeraRFDRun.cpp.
 */
#include "dialogs/files/UGeraRFD.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/files/RfdWorkers.h"
#include "forms/AnsiText.h"
#include "forms/Controls.h"
#include "forms/MessageBoxes.h"
#include "forms/Shell.h"
#include "gateway/TolvoIni.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

// QPointer clears itself when its dialog is destroyed, so registered() then gives null rather than
// a dangling pointer.
QPointer<TfrmGeraRFD> g_registered;

// Keeps a widget on the bounds of another, like a date picker laid over its edit.
class FollowGeometry : public QObject {
public:
    // Parented to the follower, so the filter is deleted with the picker. The geometry copied here
    // covers a leader that never moves again.
    FollowGeometry(QWidget *leader, QWidget *follower) : QObject(follower), follower_(follower) {
        leader->installEventFilter(this);
        follower->setGeometry(leader->geometry());
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Only Move and Resize change geometry. Copying the leader's rectangle works because
        // pickerOver gives the picker the edit's own parent, so both rectangles are in the same
        // coordinates.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follower_->setGeometry(static_cast<QWidget *>(watched)->geometry());
        // Returning false lets the leader handle the event as usual.
        return false;
    }

private:
    QWidget *follower_;
};

QDateEdit *pickerOver(QLineEdit *edit, const char *name, const QDate &date) {
    // Same parent as the edit, which the geometry copying in FollowGeometry relies on.
    auto *p = new QDateEdit(date, edit->parentWidget());
    p->setObjectName(name);
    p->setCalendarPopup(true);
    p->setDisplayFormat("dd/MM/yyyy");
    new FollowGeometry(edit, p);
    // The edit keeps its place while the picker stands in for it.
    QSizePolicy policy = edit->sizePolicy();
    // With this, hiding the edit does not give its grid cell away, so the picker laid over it
    // keeps a slot of the same size.
    policy.setRetainSizeWhenHidden(true);
    edit->setSizePolicy(policy);
    p->show();
    // Both widgets share a parent and a rectangle; raise puts the picker on top.
    p->raise();
    return p;
}

} // namespace

QString TfrmGeraRFD::pathRFD() {
    return forms::fromAnsi(gateway::TTolvoIni().GetPathRFD());
}

TfrmGeraRFD::TfrmGeraRFD(QWidget *owner) : QDialog(owner) {
    setObjectName("frmGeraRFD");
    setWindowTitle(tr8("Gera Ato Cotepe"));
    // The fixed-size hint, together with SetFixedSize on the top layout, keeps the dialog from
    // being resized; no maximize button is among the flags.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    grbIntervalo = new QGroupBox(tr8("Intervalo"), this);
    grbIntervalo->setObjectName("grbIntervalo");
    Progresso = new forms::ProgressBar(this);
    Progresso->setObjectName("Progresso");
    Progresso->setRange(0, 100);
    Progresso->setValue(0);
    btIniciar = button(this, "btIniciar", "Iniciar");
    Label1 = label(this, "Label1", "Progresso: ", Progresso);
    btExplorar = new forms::Button(style()->standardIcon(QStyle::SP_DirOpenIcon), this);
    btExplorar->setObjectName("btExplorar");
    btExplorar->setToolTip(tr8("Visualizar arquivos"));
    lblEmAndamento = label(this, "lblEmAndamento", "Em Andamento");
    QFont bold = lblEmAndamento->font();
    bold.setBold(true);
    lblEmAndamento->setFont(bold);
    lblEmAndamento->setVisible(false);
    timerEmAndamento = new QTimer(this);
    timerEmAndamento->setObjectName("timerEmAndamento");
    timerEmAndamento->setInterval(500);
    rgTipoGeracao = new RadioGroup(this, "rgTipoGeracao", "Tipo de  geração",
                                   {"por Texto", "pela Leitura Binária"}, 2, 0);
    rgArquivoGerado = new RadioGroup(this, "rgArquivoGerado", "Arquivo gerado",
                                     {"Arquivo único", "Um arquivo por dia"}, 2, 1);
    rgArquivoGerado->setToolTip(tr8("Defini o número de arquivos gerados por período"));
    // Locked at start because text generation is selected first; rgTipoGeracaoClick opens it for
    // the binary way.
    rgArquivoGerado->setEnabled(false);
    Label2 = label(grbIntervalo, "Label2", "Inicio:");
    Label3 = label(grbIntervalo, "Label3", "Fim:");
    edtInicio = edit(grbIntervalo, "edtInicio", "", 6);
    edtFim = edit(grbIntervalo, "edtFim", "", 6);
    lbxLog = new QListWidget(this);
    lbxLog->setObjectName("lbxLog");
    GroupBox1 = new QGroupBox(tr8("Intervalo de geração"), this);
    GroupBox1->setObjectName("GroupBox1");
    rbDtMovimentacao = radio(GroupBox1, "rbDtMovimentacao", "por Data de Movimentação", true);
    rbDtEmissao = radio(GroupBox1, "rbDtEmissao", "por Data de Emissão");
    // Emission date and COO open only for the binary way; see rgTipoGeracaoClick.
    rbDtEmissao->setEnabled(false);
    rbReducaoZ = radio(GroupBox1, "rbReducaoZ", "por Redução Z");
    rbCOO = radio(GroupBox1, "rbCOO", "por COO");
    rbCOO->setEnabled(false);

    auto *kinds = new QGridLayout(GroupBox1);
    kinds->addWidget(rbDtMovimentacao, 0, 0);
    kinds->addWidget(rbDtEmissao, 0, 1);
    kinds->addWidget(rbReducaoZ, 1, 0);
    kinds->addWidget(rbCOO, 1, 1);
    auto *range = new QGridLayout(grbIntervalo);
    range->addWidget(Label2, 0, 0);
    range->addWidget(edtInicio, 0, 1);
    range->addWidget(Label3, 0, 2);
    range->addWidget(edtFim, 0, 3);
    range->setColumnStretch(1, 1);
    range->setColumnStretch(3, 1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(GroupBox1, 1);
    choices->addWidget(rgArquivoGerado);
    auto *progress = new QHBoxLayout;
    progress->addWidget(Label1);
    progress->addWidget(Progresso, 1);
    auto *busy = new QHBoxLayout;
    busy->addWidget(lblEmAndamento);
    busy->addStretch(1);
    busy->addWidget(btExplorar);
    busy->addWidget(btIniciar);
    auto *top = new QVBoxLayout(this);
    top->addWidget(rgTipoGeracao);
    top->addLayout(choices);
    top->addWidget(grbIntervalo);
    top->addLayout(progress);
    top->addWidget(lbxLog, 1);
    top->addLayout(busy);
    // The dialog is fixed at its layout's size hint, so the list's minimum size below is what
    // gives the log its room.
    top->setSizeConstraint(QLayout::SetFixedSize);
    lbxLog->setMinimumSize(480, 150);

    // What reports a run stays readable while the run locks the dialog.
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Progresso, lblEmAndamento, lbxLog})
        forms::readableWhenDisabled(w);

    // Every interval radio button shares one handler, which reads the checked one through
    // interval().
    rgTipoGeracao->onClick(this, &TfrmGeraRFD::rgTipoGeracaoClick);
    for (QRadioButton *rb : {rbDtMovimentacao, rbDtEmissao, rbReducaoZ, rbCOO})
        forms::onRadioClick(rb, this, &TfrmGeraRFD::rgIntervaloGeracaoClick);
    connect(btIniciar, &QPushButton::clicked, this, &TfrmGeraRFD::btIniciarClick);
    connect(btExplorar, &QPushButton::clicked, this, &TfrmGeraRFD::btExplorarClick);
    connect(timerEmAndamento, &QTimer::timeout, this, &TfrmGeraRFD::timerEmAndamentoTimer);

    // FormCreate needs the edits to exist, so it runs after they are built. It also registers this
    // dialog as the bar target.
    FormCreate();
}

TfrmGeraRFD::~TfrmGeraRFD() = default;

TfrmGeraRFD *TfrmGeraRFD::registered() {
    return g_registered.data();
}

void TfrmGeraRFD::FormCreate() {
    // The pickers lie over the edits, in the same places, until an interval is chosen.
    const QDateTime now = QDateTime::currentDateTime();
    // Default range: one month back to today.
    dtpInicio = pickerOver(edtInicio, "dtpInicio", now.addMonths(-1).date());
    dtpFim = pickerOver(edtFim, "dtpFim", now.date());
    // Each new dialog replaces the previous one as the dialog registered() returns.
    g_registered = this;
}

void TfrmGeraRFD::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmGeraRFD::FormShow() {
    edtInicio->setFocus();
}

// A run cannot be left halfway: the dialog stays until it is idle again.
void TfrmGeraRFD::closeEvent(QCloseEvent *event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfrmGeraRFD::reject() {
    // Esc goes through reject rather than closeEvent, so it needs its own guard.
    if (!running_)
        QDialog::reject();
}

rfd::Interval TfrmGeraRFD::interval() const {
    if (rbDtEmissao->isChecked())
        return rfd::Interval::DtEmissao;
    if (rbReducaoZ->isChecked())
        return rfd::Interval::ReducaoZ;
    if (rbCOO->isChecked())
        return rfd::Interval::COO;
    // Falls back to movement date when none of the other three is checked.
    return rfd::Interval::DtMovimentacao;
}

void TfrmGeraRFD::rgTipoGeracaoClick() {
    // Text way: the output is locked to one file per day. COO and emission date are closed, so a
    // choice of either is moved to movement date and the inputs are refreshed.
    if (rgTipoGeracao->itemIndex() == 0) {
        rgArquivoGerado->setEnabled(false);
        rgArquivoGerado->setItemIndex(1);
        const bool binaryOnly = rbCOO->isChecked() || rbDtEmissao->isChecked();
        rbCOO->setEnabled(false);
        rbDtEmissao->setEnabled(false);
        if (binaryOnly) {
            rbDtMovimentacao->setChecked(true);
            // Called directly so the pickers come back into view at once after the checked button
            // changes from code.
            rgIntervaloGeracaoClick();
        }
    } else {
        rgArquivoGerado->setEnabled(true);
        rbCOO->setEnabled(true);
        rbDtEmissao->setEnabled(true);
    }
}

void TfrmGeraRFD::rgIntervaloGeracaoClick() {
    const bool dates = rfd::byDate(interval());
    // The number edits and the date pickers share places; one widget of each pair shows.
    edtInicio->setVisible(!dates);
    edtFim->setVisible(!dates);
    dtpInicio->setVisible(dates);
    dtpFim->setVisible(dates);
    if (rbCOO->isChecked()) {
        // A COO range always yields a single file, since GeraArquivosRFD ignores the per-day
        // choice for it, so the option is set to index 0 and locked.
        rgArquivoGerado->setItemIndex(0);
        rgArquivoGerado->setEnabled(false);
    } else {
        // Otherwise the file choice is open only for the binary way, index 1.
        rgArquivoGerado->setEnabled(rgTipoGeracao->itemIndex() == 1);
    }
}

void TfrmGeraRFD::timerEmAndamentoTimer() {
    lblEmAndamento->setText(rfd::nextBusyCaption(lblEmAndamento->text()));
    // repaint draws the new caption at once instead of waiting for a later paint event.
    lblEmAndamento->repaint();
}

void TfrmGeraRFD::btExplorarClick() {
    const QString folder = pathRFD();
    // On failure the message also carries the path as the shell helper presents it.
    if (!forms::shell().explore(folder))
        forms::showMessage(tr8("Erro ao abrir pasta!"), forms::shellPath(folder));
}

void TfrmGeraRFD::AdicionaLog(const QString &text) {
    lbxLog->addItem(text);
    // Making the new last row current keeps the latest entry selected and, with the view's
    // auto-scroll, in sight.
    lbxLog->setCurrentRow(lbxLog->count() - 1);
}
