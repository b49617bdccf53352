// The binary way of the RFD dialog against the fake library: the memory copy and its polls,
// the files built from it, and what the run log and the bar show.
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

// The binary way, with a copy that succeeds at the first poll.
class GeraRFDBinary : public GeraRFD {
protected:
    void SetUp() override {
        GeraRFD::SetUp();
        // The fake status poll reports 256 in its first integer slot and 50 in the third and
        // fourth, with a finished-copy text. With these values the run goes on to build files, and
        // the bar's maximum follows the 50.
        lib.setOutInt("Tolvo_LeStatusGeraBinario", 0, 256);
        lib.setOutInt("Tolvo_LeStatusGeraBinario", 2, 50);
        lib.setOutInt("Tolvo_LeStatusGeraBinario", 3, 50);
        lib.setOutText("Tolvo_LeStatusGeraBinario", 0, "Leitura concluida");
        lib.setOutText("Tolvo_NumeroSerie", 0, "ABC123");
        // Every test here starts in the binary kind.
        binary();
    }
    // Paths are compared in quoted form, the way the fake summarises text arguments; folder()
    // already ends in a backslash.
    std::string file(const char *name) const { return "\"" + folder() + name + "\""; }
    const std::vector<std::string> copyCalls = {"Tolvo_NumeroSerie", "Tolvo_LeMemoriasBinario",
                                                "Tolvo_LeStatusGeraBinario", "Tolvo_NumeroSerie"};
};

TEST_F(GeraRFDBinary, OneFilePerDay) {
    d->dtpInicio->setDate(QDate(2024, 11, 30));
    d->dtpFim->setDate(QDate(2024, 12, 2));
    // Three days give three file calls. The answers 1, 0, 1 make only the middle day, 1 December,
    // fail.
    lib.queueResults("Tolvo_GeraArquivoATO17Binario", {1, 0, 1});
    d->btIniciarClick();
    EXPECT_EQ(lib.last("Tolvo_LeMemoriasBinario")->summary(), "\"Memorias.tdm\",\"ABC123\",0");
    // The first call is the serial read, with a 21-character output buffer.
    EXPECT_EQ(lib.calls[0].summary(), "out[21]");
    // The status poll takes four integer out arguments and a 129-character text buffer.
    EXPECT_EQ(lib.last("Tolvo_LeStatusGeraBinario")->summary(), "&,&,&,&,out[129]");
    EXPECT_EQ(
        argsOf("Tolvo_GeraArquivoATO17Binario"),
        (std::vector<std::string>{
            "\"Memorias.tdm\"," + file("ABC123.UB4") + ",\"20241130\",\"20241130\",'M',\"01\",\"TDM\"",
            "\"Memorias.tdm\"," + file("ABC123.1C4") + ",\"20241201\",\"20241201\",'M',\"01\",\"TDM\"",
            "\"Memorias.tdm\"," + file("ABC123.2C4") + ",\"20241202\",\"20241202\",'M',\"01\",\"TDM\""}));
    // Only the failed day gets an error line. Each file name is built from the serial ABC123 and
    // differs per day.
    EXPECT_EQ(log(), lines({kStart, "Leitura concluida", "Arquivo ABC123.UB4 - gerado com sucesso.",
                            "Erro ao gerar o arquivo ABC123.1C4", "Arquivo ABC123.2C4 - gerado com sucesso.",
                            kEnd}));
    EXPECT_EQ(d->Progresso->maximum(), 50);
    EXPECT_EQ(d->Progresso->value(), 50);
    EXPECT_TRUE(boxes.boxes.empty());
    expectIdle();
}

// A stage with nothing to count leaves the bar empty, not busy, once the run is over.
TEST_F(GeraRFDBinary, AStageWithNothingToCountShowsAnEmptyBar) {
    // Zero in both counting slots.
    lib.setOutInt("Tolvo_LeStatusGeraBinario", 2, 0);
    lib.setOutInt("Tolvo_LeStatusGeraBinario", 3, 0);
    d->btIniciarClick();
    // A 0..0 range would make a stock QProgressBar draw a busy indicator. The grab below must
    // instead match a 0..100 bar standing at 0.
    EXPECT_EQ(d->Progresso->maximum(), 0);
    forms::ProgressBar empty(d.get());
    empty.setGeometry(d->Progresso->geometry());
    empty.setRange(0, 100);
    empty.setValue(0);
    EXPECT_EQ(d->Progresso->grab().toImage(), empty.grab().toImage());
}

TEST_F(GeraRFDBinary, DaysTheWrongWayRoundMakeNoFile) {
    d->dtpInicio->setDate(QDate(2024, 12, 2));
    d->dtpFim->setDate(QDate(2024, 11, 30));
    d->btIniciarClick();
    EXPECT_EQ(lib.count("Tolvo_GeraArquivoATO17Binario"), 0);
    // The copy still runs and logs its text, but an end day before the start day yields no file
    // call at all.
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
        // Each case clears the fake and the log, so its checks see only its own run.
        lib.clear();
        d->lbxLog->clear();
        lib.setOutText("Tolvo_NumeroSerie", 0, c.serial);
        // A result of 0 adds an error line naming the target; 1 adds nothing between the copy line
        // and the end line.
        lib.setResult("Tolvo_GeraArquivoATO17Binario", c.result);
        // Item 0 asks for a single file, which covers the whole interval in one call. With an
        // empty serial that file is named RFD.txt.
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
    // The mode character after the dates follows the interval kind: 'D' for issue date here, 'M'
    // for movement dates and 'C' for COO.
    EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
              std::vector<std::string>{"\"Memorias.tdm\"," + file("ABC123.3C4") +
                                       ",\"20241203\",\"20241203\",'D',\"01\",\"TDM\""});

    lib.clear();
    d->rbCOO->click();
    d->edtInicio->setText("000012");
    d->edtFim->setText("34");
    d->btIniciarClick();
    // COO bounds go through as typed, without padding or trimming, so "000012" and "34" stay as
    // they are.
    EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
              std::vector<std::string>{"\"Memorias.tdm\"," + file("ABC123.txt") +
                                       ",\"000012\",\"34\",'C',\"01\",\"TDM\""});
    // Even if the file choice is opened again, a COO interval makes one file.
    lib.clear();
    binary();
    // Item 1 is one file per day, yet with a COO interval there is still a single call.
    d->rgArquivoGerado->item(1)->click();
    d->btIniciarClick();
    EXPECT_EQ(lib.count("Tolvo_GeraArquivoATO17Binario"), 1);
}

TEST_F(GeraRFDBinary, ByReductionUsesTheReductionsDates) {
    // The fake answers every reading with the same text, so both ends of the interval get 3
    // December.
    lib.setOutText("Tolvo_ExecutaLeitura", 0, "DataReducao[3]=\"03/12/2024\"");
    byReduction("3", "3");
    d->btIniciarClick();
    const std::string reading = "\"LeData\",\"NomeData=\"DataReducao[3]\"\",out[4096]";
    // One reading per end of the interval, each asking for the date of reduction 3 with a
    // 4096-character buffer.
    EXPECT_EQ(argsOf("Tolvo_ExecutaLeitura"), (std::vector<std::string>{reading, reading}));
    EXPECT_EQ(argsOf("Tolvo_GeraArquivoATO17Binario"),
              std::vector<std::string>{"\"Memorias.tdm\"," + file("ABC123.3C4") +
                                       ",\"20241203\",\"20241203\",'M',\"01\",\"TDM\""});

    lib.clear();
    d->lbxLog->clear();
    lib.setOutText("Tolvo_ExecutaLeitura", 0, "DataReducao[3]=\"\"");
    // An empty reduction date makes the conversion throw out of the click handler. The copy has
    // already been logged by then, the end line is still written, and the dialog is idle again.
    EXPECT_THROW(d->btIniciarClick(), base::ConvertError) << "a date the platform cannot read";
    EXPECT_EQ(lib.count("Tolvo_GeraArquivoATO17Binario"), 0);
    EXPECT_EQ(log(), lines({kStart, "Leitura concluida", kEnd}));
    expectIdle();
}

TEST_F(GeraRFDBinary, FailedCopyMakesNoFile) {
    // A different status value with a failure text makes the run log that text and stop after one
    // poll, building nothing and showing no box.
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
    // A refused poll (result 0) makes the dialog ask Tolvo_RetornoImpressora for the code and
    // text. Both appear in one box as "Erro Nº 99" followed by the text, and no copy line reaches
    // the log.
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
