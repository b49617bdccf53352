// A run of the RFD dialog: the folder check, the text runs in their workers and the binary
// way, from the start of a run back to idle.
#include "base/DrivePath.h"
#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/files/RfdBinary.h"
#include "dialogs/files/RfdWorkers.h"
#include "dialogs/files/UGeraRFD.h"
#include "forms/AnsiText.h"
#include "forms/LogFailures.h"
#include "forms/MessageBoxes.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"
#include "gateway/TolvoApi.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

using namespace dialogs;

namespace {

const int kStep = 10; // the progress bar's step while a run by date goes on

// The folder as this system names it.
QString localFolder(const QString &folder) {
    // The path goes through std::string as UTF-8 on its way to and from drivePath.
    return QString::fromStdString(base::drivePath(folder.toStdString()));
}

} // namespace

bool TfrmGeraRFD::checkFolder(const QString &folder) {
    const QString local = localFolder(folder);
    // An existing folder needs no question.
    if (QDir(local).exists())
        return true;
    const forms::Box ask{forms::kProgramTitle,
                         tr8("Pasta de destino para o arquivo não existe. Deseja criá-la ?"),
                         forms::BoxIcon::Question, forms::BoxButtons::YesNo};
    // A No answer ends the run before it starts; the Idle guard in run still logs the closing
    // line.
    if (!forms::boxes().show(ask))
        return false;
    // mkpath also creates any missing parent folders; a false result means the folder could not be
    // made.
    if (!QDir().mkpath(local)) {
        forms::showMessage(tr8("Falha na execução do método"));
        return false;
    }
    return true;
}

void TfrmGeraRFD::btIniciarClick() {
    {
        forms::LogFailureHold hold; // the run processes events: no message in its middle
        run();
    }
    // A call log that failed during the run is told now, after the run's own report.
    forms::reportLogFailure();
}

void TfrmGeraRFD::run() {
    // Set first, so closing and Esc are refused from here on, including during the nested event
    // processing the run does.
    running_ = true;
    btExplorar->setEnabled(false);
    btIniciar->setEnabled(false);
    // Disabling the whole dialog blocks input while the run processes events. The widgets made
    // readable in the constructor still show the progress.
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

    // The backslash is added before checkFolder, so both the check and GeraArquivosRFD get the
    // folder with a trailing separator.
    const QString folder = pathRFD() + "\\";
    if (!checkFolder(folder))
        return;
    lblEmAndamento->setVisible(true);
    timerEmAndamento->start();
    setCursor(Qt::WaitCursor);
    AdicionaLog(tr8("-> Iniciando geração dos arquivos RFD!"));

    // Index 0 is the text way: date intervals go to the date worker and the others to the
    // reduction worker. On the binary way, files are generated only when LeituraBinaria reports
    // the copy done.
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
    // A true result from ShowLibraryError selects the success text; anything else logs the failure
    // text.
    const std::string &text = gateway::ShowLibraryError(result) ? gateway::MsgSucesso : gateway::MsgFalha;
    AdicionaLog("  <- " + forms::fromAnsi(text));
}

void TfrmGeraRFD::GeraPorData(const QDateTime &first, const QDateTime &last) {
    // The new worker replaces the previous one. Destroying the old one joins its thread first if
    // that thread is still ending.
    ThreadData = std::make_unique<TGeraRFDDataThread>();
    ThreadData->DataInicio = first;
    ThreadData->DataFim = last;
    ThreadData->Start();
    Progresso->setValue(0);
    Progresso->setMaximum(100);
    // Polls rather than blocks. Each pass advances the bar by kStep through stepPosition within
    // its range, sleeps dataPollMs, then lets queued events run so the caption timer and repaints
    // go on.
    while (!ThreadData->Terminated()) {
        Progresso->setValue(
            rfd::stepPosition(Progresso->value(), kStep, Progresso->minimum(), Progresso->maximum()));
        QThread::msleep(dataPollMs);
        QCoreApplication::processEvents();
    }
    // Shown full once the worker is done, whatever position the polling reached.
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
            // The queued invocation runs the bar change on the bar's own thread, not on the
            // worker's.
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
    // The empty queued call only posts an event to this dialog. That event wakes the
    // processEvents(WaitForMoreEvents) below once the flag is up, instead of leaving it to wait
    // for some other event.
    ThreadCRZ->onFinished = [this] {
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    };
    ThreadCRZ->Start();
    // The wake-up from onFinished is posted after the flag is raised, so the check that follows it
    // sees true and the loop cannot sleep past the end.
    while (!ThreadCRZ->Terminated())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Every change the worker handed over before it finished reaches the bar now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    reportRun(ThreadCRZ->ReturnValue);
}

bool TfrmGeraRFD::LeituraBinaria() {
    timerEmAndamento->start();
    rfd::startCopy();
    // A status buffer of the library's status length, filled with spaces.
    std::string text(TOLVO_LEN_STATUS_BINARIO, ' ');
    // Any value other than 1 left here by followCopy is passed to ShowLibraryError.
    int32_t refused = 1;
    const bool done = rfd::followCopy([&text] { return rfd::pollCopy(text); },
                                      [this](const rfd::BinaryStatus &s, bool stageChanged) {
                                          // On a new stage the bar is reset to that stage's total
                                          // and the stage's text is logged. Every status then sets
                                          // the bar to its current count.
                                          if (stageChanged) {
                                              Progresso->setMaximum(s.total);
                                              Progresso->setMinimum(0);
                                              Progresso->setValue(0);
                                              AdicionaLog(s.text);
                                          }
                                          Progresso->setValue(s.current);
                                          // Keeps the dialog painting while the copy is followed
                                          // on this thread.
                                          QCoreApplication::processEvents();
                                      },
                                      refused);
    if (refused != 1)
        gateway::ShowLibraryError(refused);
    // The Idle guard in run stops the timer as well; stopping it here ends the caption's animation
    // before files are generated.
    timerEmAndamento->stop();
    return done;
}

void TfrmGeraRFD::GeraArquivosRFD(const QString &folder, bool oneFile) {
    const rfd::Interval kind = interval();
    QDate first, last;
    QString start, end;
    // Date kinds take the pickers. A reduction range becomes dates by asking the device for each
    // reduction's date. COO leaves both dates empty.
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
    // COO bounds are the raw edit texts; every other kind formats its two dates with ymd.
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
    // Each job from perDayJobs is tried in turn and logged as generated or failed; one failure
    // does not stop the rest.
    for (const rfd::FileJob &job : rfd::perDayJobs(folder, serial, first, last)) {
        if (rfd::generateFile(job, type) == 1)
            AdicionaLog(tr8("Arquivo ") + job.name + tr8(" - gerado com sucesso."));
        else
            AdicionaLog(tr8("Erro ao gerar o arquivo ") + job.name);
    }
}
