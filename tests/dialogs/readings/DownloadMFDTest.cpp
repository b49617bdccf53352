/*
 * Exercises the fiscal detail download dialog against the fake library and the recorded message
 * boxes. The tests cover starting a download, choosing its type, and formatting the downloaded
 * file. The dialog keeps its choices in the object returned by downloadMFDState(), which outlives
 * any one dialog, so the fixture resets it before and after each test. Button1 sends the download
 * with the type and the three edits. Button3 sends the formatting with the values the download
 * stored, and after one formatting a second only warns.
 */
#include "dialogs/readings/UDownloadMFD.h"
#include "tests/support/DialogFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These are the names under which the fake library records the dialog's calls.
const char *const kDownload = "Tolvo_DownloadMFD";
const char *const kFormat = "Tolvo_FormatoDadosMFD";

// The download state lives for the program's run; every test starts it afresh, as a run does.
class DownloadMFD : public testsupport::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        downloadMFDState() = {};
    }
    void TearDown() override {
        downloadMFDState() = {};
        DialogFixture::TearDown();
    }
    // Returns the recorder's summary of the latest call's arguments, or a marker when there was
    // none, so a failed comparison shows which case happened.
    std::string lastArgs(const char *function) {
        const fake::Call *c = lib.last(function);
        return c ? c->summary() : "(not called)";
    }
    static QString u(const char *s) { return QString::fromUtf8(s); }
    const QString started = u("Executada com Sucesso! Click no Botão Formatar!");
    // The file lands in the working folder, and the box names it there.
    const QString formatted =
        u("Gerado com Sucesso o arquivo ") + QString::fromStdString(dir.path()) + "/LeituraMFD.txt!";
    const QString notYet = u("É necessário previamente executar DownloadMFD!");
};

TEST_F(DownloadMFD, FirstDownloadOfTheRunHasNoType) {
    TfrmDownloadMFD d(nullptr);
    d.Button1->click();
    EXPECT_EQ(calls(), std::vector<std::string>{kDownload})
        << "straight to the library: no log, no status query";
    // With no type chosen and empty edits, the type and all three values reach the library as null
    // rather than as empty strings.
    EXPECT_EQ(lastArgs(kDownload), "\"c:\\DownloadMFD.txt\",null,null,null,null");
    EXPECT_EQ(boxes.texts(), std::vector<QString>{started});
    EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
    EXPECT_EQ(callLog(), "") << "nothing logged";
    // The cursor is checked after the click returns, so a wait cursor set for the call must have
    // been restored.
    EXPECT_TRUE(d.cursor().shape() == Qt::ArrowCursor) << "the hourglass is gone again";
}

TEST_F(DownloadMFD, RadioButtonsSetTypeEditsAndEmptiedValues) {
    const struct {
        const char *button;
        const char *type;
        bool rangeEnabled, ownerEnabled;
    } cases[] = {
        {"rdCompleta", "0", false, true},
        {"rdData", "1", true, false},
        {"rdCOO", "2", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        TfrmDownloadMFD d(nullptr);
        d.editInicial->setText("01/01/26");
        d.editFinal->setText("31/01/26");
        d.editNumProprietario->setText("1");
        downloadMFDState().DataCOOInicial = "a";
        downloadMFDState().DataCOOFinal = "b";
        downloadMFDState().NumProprietario = "c";
        // Each case fills the edits and the stored values, then clicks one type. Type "0" empties
        // the range, type "1" empties the owner number, and type "2" keeps all three values.
        d.findChild<QRadioButton *>(c.button)->click();
        const DownloadMFDState &s = downloadMFDState();
        EXPECT_EQ(s.TipoDownload, c.type);
        EXPECT_EQ(d.editInicial->isEnabled(), c.rangeEnabled);
        EXPECT_EQ(d.editFinal->isEnabled(), c.rangeEnabled);
        EXPECT_EQ(d.editNumProprietario->isEnabled(), c.ownerEnabled);
        EXPECT_EQ(s.DataCOOInicial, c.rangeEnabled ? "a" : "");
        EXPECT_EQ(s.DataCOOFinal, c.rangeEnabled ? "b" : "");
        EXPECT_EQ(s.NumProprietario, std::string(c.type) == "1" ? "" : "c");
        EXPECT_EQ(d.editInicial->text(), "01/01/26") << "the texts shown stay";
        EXPECT_TRUE(lib.calls.empty());
    }
}

TEST_F(DownloadMFD, DownloadReadsEveryEditEnabledOrNot) {
    TfrmDownloadMFD d(nullptr);
    d.editNumProprietario->setText("2");
    d.rdData->click(); // the owner edit is disabled but still read
    d.editInicial->setText("01/01/26");
    d.editFinal->setText(" 31/01/26");
    d.Button1->click();
    // Each value is sent exactly as typed, including the leading blank of the final date.
    EXPECT_EQ(lastArgs(kDownload), "\"c:\\DownloadMFD.txt\",\"1\",\"01/01/26\",\" 31/01/26\",\"2\"");

    d.rdCompleta->click(); // the range edits are disabled, and still read
    d.Button1->click();
    // Switching to Completa changes only the type argument; the range and owner values are still
    // sent.
    EXPECT_EQ(lastArgs(kDownload), "\"c:\\DownloadMFD.txt\",\"0\",\"01/01/26\",\" 31/01/26\",\"2\"");
}

TEST_F(DownloadMFD, FormatUsesTheStoredValuesOnce) {
    TfrmDownloadMFD d(nullptr);
    d.rdCOO->click();
    d.editInicial->setText("10");
    d.editFinal->setText("12");
    d.Button1->click();
    d.editInicial->setText("99"); // not read again by the formatting
    boxes.clear();
    d.Button3->click();
    EXPECT_EQ(lastArgs(kFormat),
              "\"c:\\DownloadMFD.txt\",\"c:\\LeituraMFD.txt\",\"0\",\"2\",\"10\",\"12\",null");
    EXPECT_EQ(boxes.texts(), std::vector<QString>{formatted});

    lib.clear();
    boxes.clear();
    d.Button3->click();
    EXPECT_TRUE(lib.calls.empty()) << "one formatting per download";
    EXPECT_EQ(boxes.texts(), std::vector<QString>{notYet});
}

TEST_F(DownloadMFD, CompleteAfterTheDownloadEmptiesTheRange) {
    TfrmDownloadMFD d(nullptr);
    d.rdCOO->click();
    d.editInicial->setText("10");
    d.editFinal->setText("12");
    d.Button1->click();
    d.rdCompleta->click();
    d.Button3->click();
    // Choosing Completa after the download empties the stored range. The formatting therefore
    // sends type "0" and a null range, even though the download itself used COO.
    EXPECT_EQ(lastArgs(kFormat), "\"c:\\DownloadMFD.txt\",\"c:\\LeituraMFD.txt\",\"0\",\"0\",null,null,null");
}

TEST_F(DownloadMFD, StateOutlivesTheDialog) {
    {
        // This dialog is destroyed at the end of the block, so only the shared state carries its
        // download to the second dialog.
        TfrmDownloadMFD first(nullptr);
        first.rdCOO->click();
        first.editInicial->setText("5");
        first.editFinal->setText("5");
        first.Button1->click();
    }
    TfrmDownloadMFD second(nullptr);
    EXPECT_FALSE(second.rdCOO->isChecked()) << "a new opening shows no choice";
    EXPECT_EQ(second.editInicial->text(), "");
    second.Button3->click();
    EXPECT_EQ(lastArgs(kFormat),
              "\"c:\\DownloadMFD.txt\",\"c:\\LeituraMFD.txt\",\"0\",\"2\",\"5\",\"5\",null");

    // Formatting without any download in this run.
    downloadMFDState() = {};
    lib.clear();
    boxes.clear();
    TfrmDownloadMFD third(nullptr);
    third.Button3->click();
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_EQ(boxes.texts(), std::vector<QString>{notYet});
}

TEST_F(DownloadMFD, FailuresShowThePrintersErrorAndAFailedDownloadMayBeFormattedOnce) {
    // The download returns 0, and the printer return query then supplies error number 17 and its
    // text for the error box.
    lib.setResult(kDownload, 0);
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 17);
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Sem dados");
    TfrmDownloadMFD d(nullptr);
    d.Button1->click();
    EXPECT_EQ(calls(), (std::vector<std::string>{kDownload, "Tolvo_RetornoImpressora"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");
    // The box text begins with the error number and the printer's text, separated by CR LF.
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(u("Erro Nº 17\r\nSem dados")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(statusPanel.text(), "") << "the status bar is left alone";

    boxes.clear();
    lib.setResult(kFormat, 0);
    d.Button3->click();
    // A failed download still allows one formatting. That formatting also fails and shows an Erro
    // box, after which the stored download is spent.
    EXPECT_EQ(lib.count(kFormat), 1) << "allowed once after a failed download";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");

    boxes.clear();
    d.Button3->click();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{notYet});
}

} // namespace
