#include "dialogs/files/UGeraRFD.h"

#include "base/DrivePath.h"
#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/files/RfdBinary.h"
#include "dialogs/files/RfdWorkers.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "forms/Regional.h"
#include "forms/Shell.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"
#include "gateway/TolvoApi.h"
#include "gateway/TolvoIni.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

QPointer<TfrmGeraRFD> g_registered;

const int kStep = 10; // the progress bar's step while a run by date goes on

QRadioButton *radio(QWidget *parent, const char *name, const char *caption) {
    auto *rb = new QRadioButton(tr8(caption), parent);
    rb->setObjectName(name);
    return rb;
}

// Keeps a widget on the bounds of another, like a date picker laid over its edit.
class FollowGeometry : public QObject {
public:
    FollowGeometry(QWidget *leader, QWidget *follower) : QObject(follower), follower_(follower) {
        leader->installEventFilter(this);
        follower->setGeometry(leader->geometry());
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follower_->setGeometry(static_cast<QWidget *>(watched)->geometry());
        return false;
    }

private:
    QWidget *follower_;
};

QDateEdit *pickerOver(QLineEdit *edit, const char *name, const QDate &date) {
    auto *p = new QDateEdit(date, edit->parentWidget());
    p->setObjectName(name);
    p->setCalendarPopup(true);
    p->setDisplayFormat("dd/MM/yyyy");
    new FollowGeometry(edit, p);
    // The edit keeps its place while the picker stands in for it.
    QSizePolicy policy = edit->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    edit->setSizePolicy(policy);
    p->show();
    p->raise();
    return p;
}

// The folder as this system names it.
QString localFolder(const QString &folder) {
    return QString::fromStdString(base::drivePath(folder.toStdString()));
}

QString pathRFD() {
    return forms::fromAnsi(gateway::TTolvoIni().GetPathRFD());
}

} // namespace

TfrmGeraRFD::TfrmGeraRFD(QWidget *owner) : QDialog(owner) {
    setObjectName("frmGeraRFD");
    setWindowTitle(tr8("Gera Ato Cotepe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    grbIntervalo = new QGroupBox(tr8("Intervalo"), this);
    grbIntervalo->setObjectName("grbIntervalo");
    Progresso = new QProgressBar(this);
    Progresso->setObjectName("Progresso");
    Progresso->setRange(0, 100);
    Progresso->setValue(0);
    btIniciar = button(this, "btIniciar", "Iniciar");
    Label1 = label(this, "Label1", "Progresso: ", Progresso);
    btExplorar = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), this);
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
    rgArquivoGerado->setEnabled(false);
    Label2 = label(grbIntervalo, "Label2", "Inicio:");
    Label3 = label(grbIntervalo, "Label3", "Fim:");
    edtInicio = edit(grbIntervalo, "edtInicio", "", 6);
    edtFim = edit(grbIntervalo, "edtFim", "", 6);
    lbxLog = new QListWidget(this);
    lbxLog->setObjectName("lbxLog");
    GroupBox1 = new QGroupBox(tr8("Intervalo de geração"), this);
    GroupBox1->setObjectName("GroupBox1");
    rbDtMovimentacao = radio(GroupBox1, "rbDtMovimentacao", "por Data de Movimentação");
    rbDtMovimentacao->setChecked(true);
    rbDtEmissao = radio(GroupBox1, "rbDtEmissao", "por Data de Emissão");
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
    top->setSizeConstraint(QLayout::SetFixedSize);
    lbxLog->setMinimumSize(480, 150);

    for (int i = 0; i < rgTipoGeracao->count(); ++i)
        connect(rgTipoGeracao->item(i), &QRadioButton::clicked, this, &TfrmGeraRFD::rgTipoGeracaoClick);
    for (QRadioButton *rb : {rbDtMovimentacao, rbDtEmissao, rbReducaoZ, rbCOO})
        connect(rb, &QRadioButton::clicked, this, &TfrmGeraRFD::rgIntervaloGeracaoClick);
    connect(btIniciar, &QPushButton::clicked, this, &TfrmGeraRFD::btIniciarClick);
    connect(btExplorar, &QPushButton::clicked, this, &TfrmGeraRFD::btExplorarClick);
    connect(timerEmAndamento, &QTimer::timeout, this, &TfrmGeraRFD::timerEmAndamentoTimer);

    FormCreate();
}

TfrmGeraRFD::~TfrmGeraRFD() = default;

TfrmGeraRFD *TfrmGeraRFD::registered() {
    return g_registered.data();
}

void TfrmGeraRFD::FormCreate() {
    // The pickers lie over the edits, in the same places, until an interval is chosen.
    const QDateTime now = QDateTime::currentDateTime();
    dtpInicio = pickerOver(edtInicio, "dtpInicio", now.addMonths(-1).date());
    dtpFim = pickerOver(edtFim, "dtpFim", now.date());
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
    return rfd::Interval::DtMovimentacao;
}

void TfrmGeraRFD::rgTipoGeracaoClick() {
    if (rgTipoGeracao->itemIndex() == 0) {
        rgArquivoGerado->setEnabled(false);
        rgArquivoGerado->setItemIndex(1);
        const bool binaryOnly = rbCOO->isChecked() || rbDtEmissao->isChecked();
        rbCOO->setEnabled(false);
        rbDtEmissao->setEnabled(false);
        if (binaryOnly) {
            rbDtMovimentacao->setChecked(true);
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
    edtInicio->setVisible(!dates);
    edtFim->setVisible(!dates);
    dtpInicio->setVisible(dates);
    dtpFim->setVisible(dates);
    if (rbCOO->isChecked()) {
        rgArquivoGerado->setItemIndex(0);
        rgArquivoGerado->setEnabled(false);
    } else {
        rgArquivoGerado->setEnabled(rgTipoGeracao->itemIndex() == 1);
    }
}

void TfrmGeraRFD::timerEmAndamentoTimer() {
    lblEmAndamento->setText(rfd::nextBusyCaption(lblEmAndamento->text()));
    lblEmAndamento->repaint();
}

void TfrmGeraRFD::btExplorarClick() {
    const QString folder = pathRFD();
    if (!forms::shell().explore(folder))
        forms::showMessage(tr8("Erro ao abrir pasta!"), forms::shellPath(folder));
}

void TfrmGeraRFD::AdicionaLog(const QString &text) {
    lbxLog->addItem(text);
    lbxLog->setCurrentRow(lbxLog->count() - 1);
}

bool TfrmGeraRFD::checkFolder(const QString &folder) {
    const QString local = localFolder(folder);
    if (QDir(local).exists())
        return true;
    const forms::Box ask{forms::kProgramTitle,
                         tr8("Pasta de destino para o arquivo não existe. Deseja criá-la ?"),
                         forms::BoxIcon::Question, forms::BoxButtons::YesNo};
    if (!forms::boxes().show(ask))
        return false;
    if (!QDir().mkpath(local)) {
        forms::showMessage(tr8("Falha na execução do método"));
        return false;
    }
    return true;
}

void TfrmGeraRFD::btIniciarClick() {
    running_ = true;
    btExplorar->setEnabled(false);
    btIniciar->setEnabled(false);
    setEnabled(false);
    // Back to idle however the run ends, a conversion error included.
    struct Idle {
        TfrmGeraRFD *d;
        ~Idle() {
            d->unsetCursor();
            d->timerEmAndamento->stop();
            d->lblEmAndamento->setVisible(false);
            d->AdicionaLog(tr8("-> Geração dos arquivos RFD finalizada!"));
            d->btExplorar->setEnabled(true);
            d->btIniciar->setEnabled(true);
            d->setEnabled(true);
            d->running_ = false;
        }
    } idle{this};

    const QString folder = pathRFD() + "\\";
    if (!checkFolder(folder))
        return;
    lblEmAndamento->setVisible(true);
    timerEmAndamento->start();
    setCursor(Qt::WaitCursor);
    AdicionaLog(tr8("-> Iniciando geração dos arquivos RFD!"));

    if (rgTipoGeracao->itemIndex() == 0) {
        if (rfd::byDate(interval()))
            GeraPorData(dtpInicio->dateTime(), dtpFim->dateTime());
        else
            GeraPorCRZ(edtInicio->text(), edtFim->text());
    } else if (LeituraBinaria()) {
        GeraArquivosRFD(folder, rgArquivoGerado->itemIndex() == 0);
    }
}

void TfrmGeraRFD::reportRun(int32_t result) {
    const std::string &text = gateway::ShowLibraryError(result) ? gateway::MsgSucesso : gateway::MsgFalha;
    AdicionaLog("  <- " + forms::fromAnsi(text));
}

void TfrmGeraRFD::GeraPorData(const QDateTime &first, const QDateTime &last) {
    ThreadData = std::make_unique<TGeraRFDDataThread>();
    ThreadData->DataInicio = first;
    ThreadData->DataFim = last;
    ThreadData->Start();
    Progresso->setValue(0);
    Progresso->setMaximum(100);
    while (!ThreadData->Terminated()) {
        Progresso->setValue(
            rfd::stepPosition(Progresso->value(), kStep, Progresso->minimum(), Progresso->maximum()));
        QThread::msleep(dataPollMs);
        QCoreApplication::processEvents();
    }
    Progresso->setValue(Progresso->maximum());
    reportRun(ThreadData->ReturnValue);
}

void TfrmGeraRFD::GeraPorCRZ(const QString &firstText, const QString &lastText) {
    const int32_t first = forms::StrToInt(firstText);
    const int32_t last = forms::StrToInt(lastText);
    if (first > last) { // no reduction to convert: the run fails at once
        AdicionaLog("  <- " + forms::fromAnsi(gateway::MsgFalha));
        return;
    }
    ThreadCRZ = std::make_unique<TGeraRFDCRZThread>();
    ThreadCRZ->CRZInicio = first;
    ThreadCRZ->CRZFim = last;
    // The worker only hands the values over; the bar changes on this thread.
    if (TfrmGeraRFD *target = registered()) {
        QProgressBar *bar = target->Progresso;
        ThreadCRZ->progress.reset = [bar](int maximum) {
            QMetaObject::invokeMethod(
                bar,
                [bar, maximum] {
                    bar->setValue(0);
                    bar->setMaximum(maximum);
                    bar->setMinimum(0);
                    bar->setValue(1);
                },
                Qt::QueuedConnection);
        };
        ThreadCRZ->progress.step = [bar] {
            QMetaObject::invokeMethod(
                bar, [bar] { bar->setValue(bar->value() + 1); }, Qt::QueuedConnection);
        };
    }
    ThreadCRZ->onFinished = [this] {
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    };
    ThreadCRZ->Start();
    while (!ThreadCRZ->Terminated())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Every change the worker handed over before it finished reaches the bar now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    reportRun(ThreadCRZ->ReturnValue);
}

bool TfrmGeraRFD::LeituraBinaria() {
    timerEmAndamento->start();
    rfd::startCopy();
    std::string text(TOLVO_LEN_STATUS_BINARIO, ' ');
    int32_t refused = 1;
    const bool done = rfd::followCopy([&text] { return rfd::pollCopy(text); },
                                      [this](const rfd::BinaryStatus &s, bool stageChanged) {
                                          if (stageChanged) {
                                              Progresso->setMaximum(s.total);
                                              Progresso->setMinimum(0);
                                              Progresso->setValue(0);
                                              AdicionaLog(s.text);
                                          }
                                          Progresso->setValue(s.current);
                                          QCoreApplication::processEvents();
                                      },
                                      refused);
    if (refused != 1)
        gateway::ShowLibraryError(refused);
    timerEmAndamento->stop();
    return done;
}

void TfrmGeraRFD::GeraArquivosRFD(const QString &folder, bool oneFile) {
    const rfd::Interval kind = interval();
    QDate first, last;
    QString start, end;
    if (rfd::byDate(kind)) {
        first = dtpInicio->date();
        last = dtpFim->date();
    } else if (kind == rfd::Interval::ReducaoZ) {
        const int32_t a = forms::StrToInt(edtInicio->text());
        const int32_t b = forms::StrToInt(edtFim->text());
        std::string dateA, dateB;
        DeviceGateway::DataReducao(a, dateA);
        DeviceGateway::DataReducao(b, dateB);
        first = forms::StrToDate(forms::fromAnsi(dateA));
        last = forms::StrToDate(forms::fromAnsi(dateB));
    }
    if (kind == rfd::Interval::COO) {
        start = edtInicio->text();
        end = edtFim->text();
    } else {
        start = rfd::ymd(first);
        end = rfd::ymd(last);
    }
    const char type = rfd::typeCode(kind);
    std::string serialText;
    DeviceGateway::NumeroSerie(serialText);
    const QString serial = rfd::serialOrDefault(forms::fromAnsi(serialText));

    // A COO interval has no days to split it by.
    if (oneFile || kind == rfd::Interval::COO) {
        const rfd::FileJob job = rfd::oneFileJob(folder, serial, start, end);
        if (rfd::generateFile(job, type) != 1) // reported like a failed day, not passed over
            AdicionaLog(tr8("Erro ao gerar o arquivo ") + job.name);
        return;
    }
    for (const rfd::FileJob &job : rfd::perDayJobs(folder, serial, first, last)) {
        if (rfd::generateFile(job, type) == 1)
            AdicionaLog(tr8("Arquivo ") + job.name + tr8(" - gerado com sucesso."));
        else
            AdicionaLog(tr8("Erro ao gerar o arquivo ") + job.name);
    }
}
