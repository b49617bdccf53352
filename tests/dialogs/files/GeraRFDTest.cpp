// The RFD dialog against the fake library: the interval and kind rules, the folder check,
// the text runs in their workers, the binary way and the run log.
#include "base/Convert.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/files/UGeraRFD.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

namespace {

using namespace dialogtest;

const char *const kStart = "-> Iniciando geração dos arquivos RFD!";
const char *const kEnd = "-> Geração dos arquivos RFD finalizada!";
const char *const kOk = "  <- Operação executada com Sucesso!";
const char *const kFail = "  <- Falha na execução da operação!";

class GeraRFD : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        d = std::make_unique<TfrmGeraRFD>(nullptr);
        d->dataPollMs = 5;
        d->show();
    }
    void TearDown() override {
        d.reset();
        CommandTest::TearDown();
    }

    QStringList log() const {
        QStringList lines;
        for (int i = 0; i < d->lbxLog->count(); ++i)
            lines << d->lbxLog->item(i)->text();
        return lines;
    }
    static QStringList lines(std::initializer_list<const char *> utf8) {
        QStringList out;
        for (const char *s : utf8)
            out << QString::fromUtf8(s);
        return out;
    }
    // The arguments of every call of function, in order.
    std::vector<std::string> argsOf(const std::string &function) const {
        std::vector<std::string> out;
        for (const auto &c : lib.calls)
            if (c.name == function)
                out.push_back(c.summary());
        return out;
    }
    void byReduction(const char *first, const char *last) {
        d->rbReducaoZ->click();
        d->edtInicio->setText(first);
        d->edtFim->setText(last);
    }
    void binary() { d->rgTipoGeracao->item(1)->click(); }
    void expectIdle() {
        EXPECT_TRUE(d->isEnabled());
        EXPECT_TRUE(d->btIniciar->isEnabled());
        EXPECT_TRUE(d->btExplorar->isEnabled());
        EXPECT_TRUE(d->lblEmAndamento->isHidden());
        EXPECT_FALSE(d->timerEmAndamento->isActive());
        EXPECT_FALSE(d->running());
    }
    // The folder the runs write to: the current directory, as no "PathRFD" is set.
    std::string folder() const { return dir.path() + "\\"; }

    std::unique_ptr<TfrmGeraRFD> d;
};

TEST_F(GeraRFD, AsDesigned) {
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
    EXPECT_EQ(d->timerEmAndamento->interval(), 500);
    EXPECT_FALSE(d->timerEmAndamento->isActive());
    EXPECT_EQ(d->lbxLog->count(), 0);
    // The pickers lie over the edits, all four shown, a month apart.
    EXPECT_EQ(d->dtpInicio->parentWidget(), d->grbIntervalo);
    EXPECT_EQ(d->dtpInicio->geometry(), d->edtInicio->geometry());
    EXPECT_EQ(d->dtpFim->geometry(), d->edtFim->geometry());
    EXPECT_GT(d->dtpInicio->width(), 0);
    for (QWidget *w :
         {(QWidget *)d->dtpInicio, (QWidget *)d->dtpFim, (QWidget *)d->edtInicio, (QWidget *)d->edtFim})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(d->dtpFim->date(), QDate::currentDate());
    EXPECT_EQ(d->dtpInicio->date(), QDate::currentDate().addMonths(-1));
    EXPECT_EQ(TfrmGeraRFD::registered(), d.get());
    d->rbReducaoZ->click();
    d->rbDtMovimentacao->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(d->dtpInicio->geometry(), d->edtInicio->geometry()) << "the hidden edit keeps its place";
}

TEST_F(GeraRFD, BusyLabelTurnsEveryTick) {
    const char *captions[] = {"Em Andamento.", "Em Andamento..", "Em Andamento...", "Em Andamento"};
    for (const char *c : captions) {
        d->timerEmAndamentoTimer();
        EXPECT_EQ(d->lblEmAndamento->text(), c);
    }
}

// Clicks on the kind and interval buttons, and what the operator sees afterwards.
TEST_F(GeraRFD, KindAndIntervalRules) {
    enum Step { Text, Binary, Mov, Emi, Red, Coo };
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
    EXPECT_EQ(lib.last("RFD_ConvertedaMFDData")->summary(), "\"150224\",\"150324\"");
    EXPECT_NE(callLog().find("RFD_ConvertedaMFDData(\"150224\",\"150324\");"), std::string::npos);
    EXPECT_EQ(log(), lines({kStart, kOk, kEnd}));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(d->Progresso->value(), d->Progresso->maximum());
    EXPECT_EQ(d->Progresso->maximum(), 100);
    expectIdle();
}

TEST_F(GeraRFD, TextRunByDateFails) {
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
        d = std::make_unique<TfrmGeraRFD>(nullptr);
        d->show();
        lib.clear();
        boxes.clear();
        lib.queueResults("RFD_ConvertedaMFD", c.results);
        byReduction(c.first, c.last);
        std::vector<int> positions;
        bool offThread = false;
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
    byReduction("12", "10");
    d->btIniciarClick();
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_EQ(log(), lines({kStart, kFail, kEnd}));
    EXPECT_TRUE(boxes.boxes.empty()) << "the library was not asked, so it has nothing to explain";
    expectIdle();
}

TEST_F(GeraRFD, ReductionThatIsNoNumberStopsBeforeAnyCall) {
    for (const char *bad : {"", "1x"}) {
        SCOPED_TRACE(bad);
        d->lbxLog->clear();
        byReduction(bad, "3");
        EXPECT_THROW(d->btIniciarClick(), base::ConvertError);
        EXPECT_TRUE(lib.calls.empty());
        EXPECT_EQ(log(), lines({kStart, kEnd}));
        expectIdle();
    }
}

// A call log that cannot be written ends the worker's run, and the run counts as failed.
TEST_F(GeraRFD, CallLogFailureInTheWorkerFailsTheRun) {
    ASSERT_TRUE(
        QDir().mkpath(QString::fromStdString(dir.path() + "/" + gateway::logFileName(gateway::logNow()))));
    for (bool byDate : {true, false}) {
        SCOPED_TRACE(byDate ? "by date" : "by reduction");
        lib.clear();
        boxes.clear();
        d->lbxLog->clear();
        if (!byDate)
            byReduction("1", "2");
        d->btIniciarClick();
        EXPECT_EQ(lib.count(byDate ? "RFD_ConvertedaMFDData" : "RFD_ConvertedaMFD"), 1)
            << "the first call ends it";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8("Erro Nº 0"))) << "result 0";
        EXPECT_EQ(log(), lines({kStart, kFail, kEnd}));
        expectIdle();
    }
}

TEST_F(GeraRFD, MissingFolderIsOfferedAndMade) {
    const std::string target = dir.path() + "/rfd/out";
    dir.write("Tolvo.ini", "[Sistema]\r\nPathRFD=" + target + "\r\n");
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
    EXPECT_EQ(log(), lines({kEnd}));
    expectIdle();

    boxes.clear();
    d->lbxLog->clear();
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
    dir.write("blocker", "a file, not a folder");
    dir.write("Tolvo.ini", "[Sistema]\r\nPathRFD=" + dir.path() + "/blocker/rfd\r\n");
    d->btIniciarClick();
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
    EXPECT_EQ(shellRequests.explored, std::vector<QString>{"c:\\fiscal\\rfd"});
    EXPECT_TRUE(boxes.boxes.empty());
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
    gateway::setResultUi(&resultUi);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->close()) << "idle again";
}

// The binary way, with a copy that succeeds at the first poll.
class GeraRFDBinary : public GeraRFD {
protected:
    void SetUp() override {
        GeraRFD::SetUp();
        lib.setOutInt("Tolvo_LeStatusGeraBinario", 0, 256);
        lib.setOutInt("Tolvo_LeStatusGeraBinario", 2, 50);
        lib.setOutInt("Tolvo_LeStatusGeraBinario", 3, 50);
        lib.setOutText("Tolvo_LeStatusGeraBinario", 0, "Leitura concluida");
        lib.setOutText("Tolvo_NumeroSerie", 0, "ABC123");
        binary();
    }
    std::string file(const char *name) const { return "\"" + folder() + name + "\""; }
    const std::vector<std::string> copyCalls = {"Tolvo_NumeroSerie", "Tolvo_LeMemoriasBinario",
                                                "Tolvo_LeStatusGeraBinario", "Tolvo_NumeroSerie"};
};

TEST_F(GeraRFDBinary, OneFilePerDay) {
    d->dtpInicio->setDate(QDate(2024, 11, 30));
    d->dtpFim->setDate(QDate(2024, 12, 2));
    lib.queueResults("Tolvo_GeraArquivoATO17Binario", {1, 0, 1});
    d->btIniciarClick();
    EXPECT_EQ(lib.last("Tolvo_LeMemoriasBinario")->summary(), "\"Memorias.tdm\",\"ABC123\",0");
    EXPECT_EQ(lib.calls[0].summary(), "out[21]");
    EXPECT_EQ(lib.last("Tolvo_LeStatusGeraBinario")->summary(), "&,&,&,&,out[129]");
    EXPECT_EQ(
        argsOf("Tolvo_GeraArquivoATO17Binario"),
        (std::vector<std::string>{
            "\"Memorias.tdm\"," + file("ABC123.UB4") + ",\"20241130\",\"20241130\",'M',\"01\",\"TDM\"",
            "\"Memorias.tdm\"," + file("ABC123.1C4") + ",\"20241201\",\"20241201\",'M',\"01\",\"TDM\"",
            "\"Memorias.tdm\"," + file("ABC123.2C4") + ",\"20241202\",\"20241202\",'M',\"01\",\"TDM\""}));
    EXPECT_EQ(log(), lines({kStart, "Leitura concluida", "Arquivo ABC123.UB4 - gerado com sucesso.",
                            "Erro ao gerar o arquivo ABC123.1C4", "Arquivo ABC123.2C4 - gerado com sucesso.",
                            kEnd}));
    EXPECT_EQ(d->Progresso->maximum(), 50);
    EXPECT_EQ(d->Progresso->value(), 50);
    EXPECT_TRUE(boxes.boxes.empty());
    expectIdle();
}

TEST_F(GeraRFDBinary, DaysTheWrongWayRoundMakeNoFile) {
    d->dtpInicio->setDate(QDate(2024, 12, 2));
    d->dtpFim->setDate(QDate(2024, 11, 30));
    d->btIniciarClick();
    EXPECT_EQ(lib.count("Tolvo_GeraArquivoATO17Binario"), 0);
    EXPECT_EQ(log(), lines({kStart, "Leitura concluida", kEnd}));
}

TEST_F(GeraRFDBinary, OneFile) {
    const struct {
        const char *name;
        const char *serial;
        int32_t result;
        std::string target;
        QStringList lines;
    } cases[] = {
        {"done", "ABC123", 1, "ABC123.txt", GeraRFD::lines({kStart, "Leitura concluida", kEnd})},
        {"failed, and said so", "ABC123", 0, "ABC123.txt",
         GeraRFD::lines({kStart, "Leitura concluida", "Erro ao gerar o arquivo ABC123.txt", kEnd})},
        {"no serial", "", 1, "RFD.txt", GeraRFD::lines({kStart, "Leitura concluida", kEnd})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lib.clear();
        d->lbxLog->clear();
        lib.setOutText("Tolvo_NumeroSerie", 0, c.serial);
        lib.setResult("Tolvo_GeraArquivoATO17Binario", c.result);
        d->rgArquivoGerado->item(0)->click();
        d->dtpInicio->setDate(QDate(2024, 11, 30));
        d->dtpFim->setDate(QDate(2024, 12, 2));
        d->btIniciarClick();
        EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
                  std::vector<std::string>{"\"Memorias.tdm\"," + file(c.target.c_str()) +
                                           ",\"20241130\",\"20241202\",'M',\"01\",\"TDM\""});
        EXPECT_EQ(log(), c.lines);
    }
}

TEST_F(GeraRFDBinary, ByIssueDateAndByCoo) {
    d->rbDtEmissao->click();
    d->dtpInicio->setDate(QDate(2024, 12, 3));
    d->dtpFim->setDate(QDate(2024, 12, 3));
    d->btIniciarClick();
    EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
              std::vector<std::string>{"\"Memorias.tdm\"," + file("ABC123.3C4") +
                                       ",\"20241203\",\"20241203\",'D',\"01\",\"TDM\""});

    lib.clear();
    d->rbCOO->click();
    d->edtInicio->setText("000012");
    d->edtFim->setText("34");
    d->btIniciarClick();
    EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
              std::vector<std::string>{"\"Memorias.tdm\"," + file("ABC123.txt") +
                                       ",\"000012\",\"34\",'C',\"01\",\"TDM\""});
    // Even if the file choice is opened again, a COO interval makes one file.
    lib.clear();
    binary();
    d->rgArquivoGerado->item(1)->click();
    d->btIniciarClick();
    EXPECT_EQ(lib.count("Tolvo_GeraArquivoATO17Binario"), 1);
}

TEST_F(GeraRFDBinary, ByReductionUsesTheReductionsDates) {
    lib.setOutText("Tolvo_ExecutaLeitura", 0, "DataReducao[3]=\"03/12/2024\"");
    byReduction("3", "3");
    d->btIniciarClick();
    const std::string reading = "\"LeData\",\"NomeData=\"DataReducao[3]\"\",out[4096]";
    EXPECT_EQ(argsOf("Tolvo_ExecutaLeitura"), (std::vector<std::string>{reading, reading}));
    EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
              std::vector<std::string>{"\"Memorias.tdm\"," + file("ABC123.3C4") +
                                       ",\"20241203\",\"20241203\",'M',\"01\",\"TDM\""});

    lib.clear();
    d->lbxLog->clear();
    lib.setOutText("Tolvo_ExecutaLeitura", 0, "DataReducao[3]=\"\"");
    EXPECT_THROW(d->btIniciarClick(), base::ConvertError) << "a date the platform cannot read";
    EXPECT_EQ(lib.count("Tolvo_GeraArquivoATO17Binario"), 0);
    EXPECT_EQ(log(), lines({kStart, "Leitura concluida", kEnd}));
    expectIdle();
}

TEST_F(GeraRFDBinary, FailedCopyMakesNoFile) {
    lib.setOutInt("Tolvo_LeStatusGeraBinario", 0, 768);
    lib.setOutText("Tolvo_LeStatusGeraBinario", 0, "Falha na leitura");
    d->btIniciarClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_NumeroSerie", "Tolvo_LeMemoriasBinario",
                                                 "Tolvo_LeStatusGeraBinario"}));
    EXPECT_EQ(log(), lines({kStart, "Falha na leitura", kEnd}));
    EXPECT_TRUE(boxes.boxes.empty());
    expectIdle();
}

// A library that refuses the status poll never reports an end: the run stops with its
// reason instead of polling for ever.
TEST_F(GeraRFDBinary, RefusedStatusPollEndsTheCopy) {
    lib.setResult("Tolvo_LeStatusGeraBinario", 0);
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 99);
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Funcao ainda nao disponivel");
    d->btIniciarClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_NumeroSerie", "Tolvo_LeMemoriasBinario",
                                                 "Tolvo_LeStatusGeraBinario", "Tolvo_RetornoImpressora"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(
        boxes.boxes[0].text.startsWith(QString::fromUtf8("Erro Nº 99\r\nFuncao ainda nao disponivel")));
    EXPECT_EQ(log(), lines({kStart, kEnd}));
    expectIdle();
}

} // namespace
