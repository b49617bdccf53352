// The RFD dialog against the fake library: the interval and kind rules, the folder check,
// the text runs in their workers and the run log.
#include "base/Convert.h"
#include "forms/Controls.h"
#include "tests/dialogs/files/GeraRFDFixture.h"
#include "tests/support/BrokenLog.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QThread>

namespace {

using namespace dialogtest;
using namespace rfdtest;

TEST_F(GeraRFD, AsDesigned) {
    // Each triple is object name, property and expected text; the empty name stands for the dialog
    // itself, whose title matches the one the menu test records.
    expectControls(*d, {{"", "windowTitle", "Gera Ato Cotepe"},
                        {"grbIntervalo", "title", "Intervalo"},
                        {"Progresso", "minimum", "0"},
                        {"Progresso", "maximum", "100"},
                        {"Progresso", "value", "0"},
                        {"btIniciar", "text", "Iniciar"},
                        {"Label1", "text", "Progresso: "},
                        {"btExplorar", "toolTip", "Visualizar arquivos"},
                        {"lblEmAndamento", "text", "Em Andamento"},
                        {"lblEmAndamento", "hidden", "true"},
                        {"rgTipoGeracao", "title", "Tipo de  geração"},
                        {"rgTipoGeracao", "items", "por Texto|pela Leitura Binária@0"},
                        {"rgArquivoGerado", "title", "Arquivo gerado"},
                        {"rgArquivoGerado", "items", "Arquivo único|Um arquivo por dia@1"},
                        {"rgArquivoGerado", "toolTip", "Defini o número de arquivos gerados por período"},
                        {"rgArquivoGerado", "enabled", "false"},
                        {"Label2", "text", "Inicio:"},
                        {"Label3", "text", "Fim:"},
                        {"edtInicio", "text", ""},
                        {"edtInicio", "maxLength", "6"},
                        {"edtFim", "maxLength", "6"},
                        {"GroupBox1", "title", "Intervalo de geração"},
                        {"rbDtMovimentacao", "text", "por Data de Movimentação"},
                        {"rbDtMovimentacao", "checked", "true"},
                        {"rbDtEmissao", "text", "por Data de Emissão"},
                        {"rbDtEmissao", "enabled", "false"},
                        {"rbReducaoZ", "text", "por Redução Z"},
                        {"rbCOO", "text", "por COO"},
                        {"rbCOO", "enabled", "false"}});
    // The busy label's timer ticks every 500 ms and is stopped while no run is going on.
    EXPECT_EQ(d->timerEmAndamento->interval(), 500);
    EXPECT_FALSE(d->timerEmAndamento->isActive());
    EXPECT_EQ(d->lbxLog->count(), 0);
    // The pickers lie over the edits, all four shown, a month apart.
    EXPECT_EQ(d->dtpInicio->parentWidget(), d->grbIntervalo);
    // Each picker has exactly the geometry of its edit, so switching the interval kind swaps one
    // for the other in the same place.
    EXPECT_EQ(d->dtpInicio->geometry(), d->edtInicio->geometry());
    EXPECT_EQ(d->dtpFim->geometry(), d->edtFim->geometry());
    EXPECT_GT(d->dtpInicio->width(), 0);
    for (QWidget *w :
         {(QWidget *)d->dtpInicio, (QWidget *)d->dtpFim, (QWidget *)d->edtInicio, (QWidget *)d->edtFim})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // The default interval is the past month, ending today.
    EXPECT_EQ(d->dtpFim->date(), QDate::currentDate());
    EXPECT_EQ(d->dtpInicio->date(), QDate::currentDate().addMonths(-1));
    // Constructing the dialog is enough to register it as the instance a reduction run drives.
    EXPECT_EQ(TfrmGeraRFD::registered(), d.get());
    d->rbReducaoZ->click();
    d->rbDtMovimentacao->click();
    // Layout changes are posted, so pending events are processed before the geometry is compared
    // again.
    QCoreApplication::processEvents();
    EXPECT_EQ(d->dtpInicio->geometry(), d->edtInicio->geometry()) << "the hidden edit keeps its place";
}

TEST_F(GeraRFD, BusyLabelTurnsEveryTick) {
    const char *captions[] = {"Em Andamento.", "Em Andamento..", "Em Andamento...", "Em Andamento"};
    for (const char *c : captions) {
        // Each tick adds a dot, up to three, and the fourth tick goes back to the bare caption, so
        // the cycle is four ticks long.
        d->timerEmAndamentoTimer();
        EXPECT_EQ(d->lblEmAndamento->text(), c);
    }
}

// Clicks on the kind and interval buttons, and what the operator sees afterwards.
TEST_F(GeraRFD, KindAndIntervalRules) {
    enum Step { Text, Binary, Mov, Emi, Red, Coo };
    // In the table, COO and issue date are enabled only in the binary kind, and going back to text
    // returns them to movement dates, while a reduction interval survives the switch. The file
    // choice is enabled only for binary with a date or reduction interval. COO sets it to a single
    // file (index 0), which a later reduction click keeps.
    const struct {
        const char *name;
        std::vector<Step> clicks;
        const char *checked;
        const char *shown; // "pickers" or "edits"; "both" before any interval click
        bool filesEnabled; // rgArquivoGerado
        int files;         // its ItemIndex
        bool binaryOnlyEnabled;
    } cases[] = {
        {"text by reduction", {Red}, "rbReducaoZ", "edits", false, 1, false},
        {"text back to dates", {Red, Mov}, "rbDtMovimentacao", "pickers", false, 1, false},
        {"binary", {Binary}, "rbDtMovimentacao", "both", true, 1, true},
        {"binary by COO", {Binary, Coo}, "rbCOO", "edits", false, 0, true},
        {"binary by COO then by reduction", {Binary, Coo, Red}, "rbReducaoZ", "edits", true, 0, true},
        {"binary by issue date", {Binary, Emi}, "rbDtEmissao", "pickers", true, 1, true},
        {"COO, then text", {Binary, Coo, Text}, "rbDtMovimentacao", "pickers", false, 1, false},
        {"issue date, then text", {Binary, Emi, Text}, "rbDtMovimentacao", "pickers", false, 1, false},
        {"reduction stays through text", {Binary, Red, Text}, "rbReducaoZ", "edits", false, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh dialog, so clicks never carry over from one case to the next.
        TfrmGeraRFD f(nullptr);
        f.show();
        for (Step s : c.clicks) {
            switch (s) {
            case Text:
                f.rgTipoGeracao->item(0)->click();
                break;
            case Binary:
                f.rgTipoGeracao->item(1)->click();
                break;
            case Mov:
                f.rbDtMovimentacao->click();
                break;
            case Emi:
                f.rbDtEmissao->click();
                break;
            case Red:
                f.rbReducaoZ->click();
                break;
            case Coo:
                f.rbCOO->click();
                break;
            }
        }
        auto *checked = f.findChild<QRadioButton *>(c.checked);
        ASSERT_NE(checked, nullptr);
        EXPECT_TRUE(checked->isChecked());
        const QString shown = c.shown;
        // "both" means neither the pickers nor the edits are hidden.
        EXPECT_EQ(!f.dtpInicio->isHidden(), shown != "edits");
        EXPECT_EQ(!f.dtpFim->isHidden(), shown != "edits");
        EXPECT_EQ(!f.edtInicio->isHidden(), shown != "pickers");
        EXPECT_EQ(!f.edtFim->isHidden(), shown != "pickers");
        EXPECT_EQ(f.rgArquivoGerado->isEnabled(), c.filesEnabled);
        EXPECT_EQ(f.rgArquivoGerado->itemIndex(), c.files);
        EXPECT_EQ(f.rbCOO->isEnabled(), c.binaryOnlyEnabled);
        EXPECT_EQ(f.rbDtEmissao->isEnabled(), c.binaryOnlyEnabled);
    }
}

TEST_F(GeraRFD, TextRunByDate) {
    d->dtpInicio->setDate(QDate(2024, 2, 15));
    d->dtpFim->setDate(QDate(2024, 3, 15));
    d->btIniciarClick();
    EXPECT_EQ(calls(), std::vector<std::string>{"RFD_ConvertedaMFDData"});
    // Dates go to the library as ddMMyy, so 15 February 2024 becomes "150224".
    EXPECT_EQ(lib.last("RFD_ConvertedaMFDData")->summary(), "\"150224\",\"150324\"");
    // The call also lands in the written call log as a C-style call line.
    EXPECT_NE(callLog().find("RFD_ConvertedaMFDData(\"150224\",\"150324\");"), std::string::npos);
    EXPECT_EQ(log(), lines({kStart, kOk, kEnd}));
    EXPECT_TRUE(boxes.boxes.empty());
    // A date run is a single step, so the bar ends full at its maximum of 100.
    EXPECT_EQ(d->Progresso->value(), d->Progresso->maximum());
    EXPECT_EQ(d->Progresso->maximum(), 100);
    expectIdle();
}

TEST_F(GeraRFD, TextRunByDateFails) {
    // A result of 0 makes the dialog fetch the printer's code and text and show them in a box
    // titled "Erro", after one failure line in the log.
    lib.setResult("RFD_ConvertedaMFDData", 0);
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 7);
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Sem movimento");
    d->btIniciarClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"RFD_ConvertedaMFDData", "Tolvo_RetornoImpressora"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8("Erro Nº 7\r\nSem movimento")));
    EXPECT_EQ(log(), lines({kStart, kFail, kEnd}));
    expectIdle();
}

// Runs by Z reduction: the calls in order, the bar's maximum, the answer.
TEST_F(GeraRFD, TextRunsByReduction) {
    const struct {
        const char *name, *first, *last;
        std::vector<int32_t> results; // queued answers of the conversions
        std::vector<std::string> converted;
        int maximum, position;
        bool ok;
    } cases[] = {
        {"10 to 12", "10", "12", {}, {"\"10\"", "\"11\"", "\"12\""}, 4, 4, true},
        {"7 to 7", "7", "7", {}, {"\"7\""}, 2, 2, true},
        {"11 answers 0", "10", "12", {1, 0}, {"\"10\"", "\"11\""}, 4, 3, false},
        {"a negative answer goes on", "10", "12", {1, -2, 1}, {"\"10\"", "\"11\"", "\"12\""}, 4, 4, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case, so the bar, the log and the interval start from their defaults.
        d = std::make_unique<TfrmGeraRFD>(nullptr);
        d->show();
        lib.clear();
        boxes.clear();
        // An empty queue leaves the fake's standing answer, which these cases take as success.
        lib.queueResults("RFD_ConvertedaMFD", c.results);
        byReduction(c.first, c.last);
        std::vector<int> positions;
        bool offThread = false;
        // A direct connection runs the lambda in whichever thread changes the value, so a change
        // made by the worker itself would be caught.
        QObject::connect(
            d->Progresso, &QProgressBar::valueChanged, d->Progresso,
            [&](int v) {
                positions.push_back(v);
                offThread |= QThread::currentThread() != qApp->thread();
            },
            Qt::DirectConnection);
        d->btIniciarClick();
        EXPECT_FALSE(offThread) << "the worker only hands the values over";
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), c.position);
        EXPECT_EQ(positions.front(), 1) << "the range is set before the first step";
        EXPECT_EQ(argsOf("RFD_ConvertedaMFD"), c.converted);
        EXPECT_EQ(d->Progresso->maximum(), c.maximum);
        EXPECT_EQ(d->Progresso->value(), c.position);
        EXPECT_EQ(log(), lines({kStart, c.ok ? kOk : kFail, kEnd}));
        EXPECT_EQ(boxes.boxes.size(), c.ok ? 0u : 1u);
        expectIdle();
    }
}

TEST_F(GeraRFD, FirstReductionAfterTheLastFailsAtOnce) {
    // A first reduction above the last fails before any library call, so no error box follows.
    byReduction("12", "10");
    d->btIniciarClick();
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_EQ(log(), lines({kStart, kFail, kEnd}));
    EXPECT_TRUE(boxes.boxes.empty()) << "the library was not asked, so it has nothing to explain";
    expectIdle();
}

TEST_F(GeraRFD, ReductionThatIsNoNumberStopsBeforeAnyCall) {
    // An empty text and one with trailing letters both fail the number conversion.
    for (const char *bad : {"", "1x"}) {
        SCOPED_TRACE(bad);
        d->lbxLog->clear();
        byReduction(bad, "3");
        // The exception leaves the click handler, yet the end line is logged and the dialog
        // returns to idle.
        EXPECT_THROW(d->btIniciarClick(), base::ConvertError);
        EXPECT_TRUE(lib.calls.empty());
        EXPECT_EQ(log(), lines({kStart, kEnd}));
        expectIdle();
    }
}

// A call log that cannot be written does not end the worker's run: its answer is reported as
// usual, and once the run is over the operator is told once about the log.
TEST_F(GeraRFD, CallLogFailureInTheWorkerStillReportsTheRun) {
    // A folder is put where today's call log file would go, so every write to that log fails
    // during the run.
    testsupport::BrokenLog broken(testsupport::LogBreak::FolderInTheWay,
                                  gateway::logFileName(gateway::logNow()), "");
    for (bool byDate : {true, false}) {
        SCOPED_TRACE(byDate ? "by date" : "by reduction");
        lib.clear();
        boxes.clear();
        d->lbxLog->clear();
        if (!byDate)
            byReduction("1", "2");
        d->btIniciarClick();
        // A date run makes one conversion; reductions 1 to 2 make two.
        EXPECT_EQ(lib.count(byDate ? "RFD_ConvertedaMFDData" : "RFD_ConvertedaMFD"), byDate ? 1 : 2)
            << "every conversion is made";
        EXPECT_EQ(log(), lines({kStart, kOk, kEnd}));
        ASSERT_EQ(boxes.boxes.size(), 1u) << "one message for the whole run";
        EXPECT_TRUE(
            boxes.boxes[0].text.startsWith(QString::fromUtf8("Não foi possível gravar o log de chamadas")));
        expectIdle();
    }
}

TEST_F(GeraRFD, MissingFolderIsOfferedAndMade) {
    const std::string target = dir.path() + "/rfd/out";
    // The RFD folder comes from PathRFD in the [Sistema] section of Tolvo.ini in the current
    // directory.
    dir.write("Tolvo.ini", "[Sistema]\r\nPathRFD=" + target + "\r\n");
    // The folder question is answered No.
    boxes.answers = {false};
    d->btIniciarClick();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const forms::Box &ask = boxes.boxes[0];
    EXPECT_EQ(ask.title, "DemoZel");
    EXPECT_EQ(ask.text, QString::fromUtf8("Pasta de destino para o arquivo não existe. Deseja criá-la ?"));
    EXPECT_EQ(ask.icon, forms::BoxIcon::Question);
    EXPECT_EQ(ask.buttons, forms::BoxButtons::YesNo);
    EXPECT_FALSE(QDir(QString::fromStdString(target)).exists());
    EXPECT_TRUE(lib.calls.empty());
    // Declining stops before the start line: only the end line is logged, and nothing is created
    // or called.
    EXPECT_EQ(log(), lines({kEnd}));
    expectIdle();

    boxes.clear();
    d->lbxLog->clear();
    // Answering Yes creates the folder, nested levels included, and the run goes ahead.
    boxes.answers = {true};
    d->btIniciarClick();
    EXPECT_TRUE(QDir(QString::fromStdString(target)).exists());
    EXPECT_EQ(calls(), std::vector<std::string>{"RFD_ConvertedaMFDData"});
    EXPECT_EQ(log(), lines({kStart, kOk, kEnd}));

    boxes.clear();
    d->lbxLog->clear();
    lib.clear();
    d->btIniciarClick(); // the folder is there now: no question
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(log(), lines({kStart, kOk, kEnd}));
}

TEST_F(GeraRFD, FolderThatCannotBeMade) {
    // A plain file named blocker stands where a parent folder is needed, so the folder cannot be
    // created.
    dir.write("blocker", "a file, not a folder");
    dir.write("Tolvo.ini", "[Sistema]\r\nPathRFD=" + dir.path() + "/blocker/rfd\r\n");
    d->btIniciarClick();
    // Two boxes appear, the last one reporting the failure; the run then ends with only the end
    // line and no library call.
    EXPECT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts().back(), QString::fromUtf8("Falha na execução do método"));
    EXPECT_EQ(boxes.boxes.back().title, "DemoZel");
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_EQ(log(), lines({kEnd}));
    expectIdle();
}

TEST_F(GeraRFD, ExploreOpensTheRfdFolder) {
    dir.write("Tolvo.ini", "[Sistema]\r\nPathRFD=c:\\fiscal\\rfd\r\n");
    d->btExplorarClick();
    // The folder is handed to the shell exactly as written in the ini.
    EXPECT_EQ(shellRequests.explored, std::vector<QString>{"c:\\fiscal\\rfd"});
    EXPECT_TRUE(boxes.boxes.empty());
    // When the shell refuses, one box reports it, with the resolved folder as its detail.
    shellRequests.answer = false;
    d->btExplorarClick();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{"Erro ao abrir pasta!"});
    EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
    EXPECT_EQ(boxes.boxes[0].detail, QDir::currentPath() + "/fiscal/rfd"); // the folder that failed
    EXPECT_TRUE(lib.calls.empty());
}

// While a run goes on the dialog is disabled and stays open; the failure box of a text run
// comes before the run is over.
TEST_F(GeraRFD, RunningDialogCannotBeClosed) {
    // The probe replaces the result UI, so its code runs at the moment the failure is reported,
    // while the run is still going on.
    struct Probe : gateway::ResultUi {
        std::function<void()> onError;
        void showError(const std::string &) override { onError(); }
        void setStatusText(const std::string &) override {}
    } probe;
    bool closed = true, enabled = true;
    probe.onError = [&] {
        closed = d->close();
        enabled = d->isEnabled();
    };
    gateway::setResultUi(&probe);
    lib.setResult("RFD_ConvertedaMFDData", 0);
    d->btIniciarClick();
    // The fixture's own result UI is put back right after the click, so later checks and teardown
    // use it.
    gateway::setResultUi(&resultUi);
    // close() was refused and the dialog was disabled during the run.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->close()) << "idle again";
}

// While a run locks the dialog, what reports it (the bar, its label, the busy label and the
// log) is drawn as before: the operator can follow a long run.
TEST_F(GeraRFD, WhatReportsTheRunStaysReadable) {
    // The reports are given content first, so any change in how they are drawn shows up in the
    // grabs.
    for (const char *line : {kStart, kOk})
        d->AdicionaLog(QString::fromUtf8(line));
    d->Progresso->setValue(40);
    d->lblEmAndamento->setVisible(true);
    const std::vector<QWidget *> reports = {d->Progresso, d->Label1, d->lblEmAndamento, d->lbxLog};
    std::vector<QImage> before;
    for (QWidget *w : reports)
        before.push_back(w->grab().toImage());
    const QImage button = d->btIniciar->grab().toImage();
    // Disabling the whole dialog is what a run does; the report widgets must still draw exactly as
    // before.
    d->setEnabled(false);
    for (size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(reports[i]->grab().toImage(), before[i]) << reports[i]->objectName().toStdString();
    EXPECT_NE(d->btIniciar->grab().toImage(), button) << "the controls themselves look disabled";
    d->setEnabled(true);
    EXPECT_FALSE(d->Progresso->isTextVisible()) << "no percentage on the bar";
}

} // namespace
