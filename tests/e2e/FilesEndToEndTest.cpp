// The fiscal files end to end: two days of movement through the console's dialogs, then the
// RFD, Sintegra and SPED dialogs run as the operator runs them against the real printer. Every
// file must be where the console looks for it and read back cleanly by the layout checker.
#include "base/DrivePath.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "dialogs/files/UGeraRFD.h"
#include "dialogs/files/URelatoriosSintegra.h"
#include "dialogs/files/USpedfiscal.h"
#include "dialogs/readings/UDownloadMFD.h"
#include "dialogs/readings/UReducaoZ.h"
#include "tests/e2e/PrinterTest.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

const std::string kSerial = "TV0123456789012345";
// The folder "PathRFD" names, as an operator writes it, and where it lies here.
const char *const kPathRfd = "c:\\RFD";
const std::string kRfdDir = "RFD/";
const std::string kPem = kRfdDir + kSerial + "_EAD.pem";

char symbol(int v) {
    return char(v < 10 ? '0' + v : 'A' + v - 10);
}

QString utf8(const char *s) {
    return QString::fromUtf8(s);
}

class FilesEndToEnd : public e2e::PrinterTest {
protected:
    QDate firstDay; // the 10th of this month, so the movement days stay in one month
    int day = 0;    // days the clock has moved on since firstDay

    void SetUp() override {
        PrinterTest::SetUp();
        const QDate today = QDate::currentDate();
        firstDay = QDate(today.year(), today.month(), 10);
        settings();
    }
    void TearDown() override {
        downloadMFDState() = {};
        PrinterTest::TearDown();
    }

    // Tolvo.ini: the RFD folder, the memory and the clock on firstDay + day; extra lines join
    // the emulator's section. The printer reads it again at its next command.
    void settings(const std::string &extra = "") {
        const qint64 shift = QDate::currentDate().daysTo(firstDay.addDays(day)) * 86400;
        dir.write("Tolvo.ini", std::string("[Sistema]\nPathRFD=") + kPathRfd +
                                   "\n[Emulador]\nMemoria=" + dir.path() +
                                   "/ecf.sqlite\nAjusteRelogio=" + std::to_string(shift) + "\n" + extra);
    }

    // A coupon of one item at 1,00 a unit, paid in cash.
    void sell(const char *description, const char *quantity) {
        TfrmAbreCupom open(nullptr);
        open.btnOK->click();
        TfrmVendeItem item(nullptr);
        item.edtDescricao->setText(description);
        item.edtQuantidade->setText(quantity);
        item.btnVenderItem->click();
        TfrmPagamento pay(nullptr);
        pay.show();
        pay.edtCodMeio->setText("Dinheiro");
        pay.edtValor->setText(QString(quantity) + ",00");
        pay.btnConectar->click();
        TfrmEncerrarDoc close(nullptr);
        close.btnConectar->click();
    }
    void reduction() {
        TfrmReducaoZ z(nullptr);
        z.Button1->click();
    }
    void nextDay() {
        ++day;
        settings();
    }
    // Day one: coupons of 3,00 and 2,00, then a Z. Day two: a coupon of 4,00, then a Z. The
    // clock is left on the third day.
    void twoDays() {
        sell("Caneta Azul", "3");
        sell("Caderno", "2");
        reduction();
        nextDay();
        sell("Lapis", "4");
        reduction();
        nextDay();
        const auto texts = boxes.texts();
        ASSERT_FALSE(texts.empty());
        for (const QString &t : texts)
            ASSERT_EQ(t, success()) << "the movement itself went through";
        boxes.clear();
    }

    // The boxes that report something wrong: neither a success nor the question about a
    // missing folder (answered Yes).
    std::vector<QString> errorBoxes() const {
        std::vector<QString> out;
        for (const forms::Box &b : boxes.boxes)
            if (b.text != success() && b.buttons != forms::BoxButtons::YesNo)
                out.push_back(b.text);
        return out;
    }
    int folderQuestions() const {
        return int(std::count_if(boxes.boxes.begin(), boxes.boxes.end(),
                                 [](const forms::Box &b) { return b.buttons == forms::BoxButtons::YesNo; }));
    }

    std::unique_ptr<TfrmGeraRFD> rfdDialog() {
        auto d = std::make_unique<TfrmGeraRFD>(nullptr);
        d->dataPollMs = 5;
        d->show();
        d->dtpInicio->setDate(firstDay);
        d->dtpFim->setDate(firstDay.addDays(1));
        return d;
    }
    static QStringList log(const TfrmGeraRFD &d) {
        QStringList lines;
        for (int i = 0; i < d.lbxLog->count(); ++i)
            lines << d.lbxLog->item(i)->text();
        return lines;
    }
    static void run(TfrmGeraRFD &d) {
        d.lbxLog->clear();
        d.btIniciar->click();
        EXPECT_FALSE(d.running());
        EXPECT_TRUE(d.isEnabled());
        EXPECT_EQ(d.Progresso->value(), d.Progresso->maximum()) << "the bar ends full";
    }

    // The name the printer gives a movement day's file (maker code, serial's end, day, month
    // and year as single symbols), and the one the console gives a day of the binary way.
    std::string catName(const QDate &d) const {
        return kRfdDir + "TLV" + kSerial.substr(kSerial.size() - 5) + "." + symbol(d.day()) +
               symbol(d.month()) + symbol(d.year() % 100);
    }
    std::string dayName(const QDate &d) const {
        return kRfdDir + kSerial + "." + symbol(d.day()) + symbol(d.month()) + char('0' + d.year() % 10);
    }

    // The file follows the layout, signed by the printer's key beside it.
    checker::Result checkedRfd(const std::string &path, bool catNamed) {
        EXPECT_TRUE(fs::exists(path)) << path;
        checker::Result r = checker::checkRfd(path, kPem, catNamed);
        for (const auto &e : r.errors)
            ADD_FAILURE() << path << ": " << e;
        return r;
    }
    static std::vector<int64_t> numbers(const checker::Result &r, const char *type, const char *field) {
        std::vector<int64_t> out;
        for (const auto *rec : r.of(type))
            out.push_back(rec->num(field));
        return out;
    }
};

const char *const kStart = "-> Iniciando geração dos arquivos RFD!";
const char *const kEnd = "-> Geração dos arquivos RFD finalizada!";
const char *const kOk = "  <- Operação executada com Sucesso!";
const char *const kFail = "  <- Falha na execução da operação!";

TEST_F(FilesEndToEnd, TextRunsWriteOneSignedFilePerMovementDay) {
    twoDays();
    ASSERT_FALSE(fs::exists(kRfdDir)) << "the console offers to make the folder";
    auto d = rfdDialog();
    const std::function<void()> byReductions = [&d] {
        d->rbReducaoZ->click();
        d->edtInicio->setText("1");
        d->edtFim->setText("2");
    };
    const std::function<void()> byDates = [&d] { d->rbDtMovimentacao->click(); };
    for (const auto &choose : {byDates, byReductions}) {
        fs::remove_all(kRfdDir);
        choose();
        run(*d);
        EXPECT_EQ(log(*d), QStringList({utf8(kStart), utf8(kOk), utf8(kEnd)}));
        EXPECT_TRUE(errorBoxes().empty()) << errorBoxes().front().toStdString();

        const auto first = checkedRfd(catName(firstDay), true);
        EXPECT_EQ(numbers(first, "E12", "crz"), std::vector<int64_t>{1});
        EXPECT_EQ(numbers(first, "E14", "subtotal"), (std::vector<int64_t>{300, 200}));
        const auto second = checkedRfd(catName(firstDay.addDays(1)), true);
        EXPECT_EQ(numbers(second, "E12", "crz"), std::vector<int64_t>{2});
        EXPECT_EQ(numbers(second, "E14", "subtotal"), std::vector<int64_t>{400});
    }
    EXPECT_EQ(folderQuestions(), 2) << "asked each time the folder was missing";
}

TEST_F(FilesEndToEnd, TextRunOverDaysWithoutMovementFails) {
    twoDays();
    auto d = rfdDialog();
    d->dtpInicio->setDate(firstDay.addDays(-5));
    d->dtpFim->setDate(firstDay.addDays(-1));
    run(*d);
    EXPECT_EQ(log(*d), QStringList({utf8(kStart), utf8(kFail), utf8(kEnd)}));
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_TRUE(errorBoxes().front().startsWith(utf8("Erro Nº"))) << errorBoxes().front().toStdString();
    EXPECT_FALSE(fs::exists(catName(firstDay)));
}

// The binary way, as the operator chooses it: the copy is polled until the printer reports
// its end, then the file or the day files are built from it.
TEST_F(FilesEndToEnd, BinaryRunsEndAndBuildTheirFiles) {
    twoDays();
    const int lastCoo = std::stoi(coo());
    auto d = rfdDialog();
    d->rgTipoGeracao->item(1)->click();

    enum Interval { Dates, IssueDates, Reductions, Coos };
    struct Case {
        const char *what;
        Interval interval;
        int arquivoGerado; // 0 one file, 1 one per day
        std::vector<int> crzs;
        std::vector<int64_t> coupons; // subtotals of the coupons in the file(s)
    };
    const Case cases[] = {
        {"dates, one file", Dates, 0, {1, 2}, {300, 200, 400}},
        {"dates, per day", Dates, 1, {1, 2}, {300, 200, 400}},
        {"issue dates, per day", IssueDates, 1, {1, 2}, {300, 200, 400}},
        {"reductions, per day", Reductions, 1, {1, 2}, {300, 200, 400}},
        {"reductions, one file", Reductions, 0, {1, 2}, {300, 200, 400}},
        {"coo range", Coos, 0, {}, {300, 200, 400}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(kRfdDir);
        fs::remove("Memorias.tdm");
        if (c.interval == Dates || c.interval == IssueDates) {
            (c.interval == Dates ? d->rbDtMovimentacao : d->rbDtEmissao)->click();
        } else {
            (c.interval == Coos ? d->rbCOO : d->rbReducaoZ)->click();
            d->edtInicio->setText("1");
            d->edtFim->setText(c.interval == Coos ? QString::number(lastCoo) : "2");
        }
        if (c.interval != Coos)
            d->rgArquivoGerado->setItemIndex(c.arquivoGerado);
        run(*d);

        const QStringList lines = log(*d);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.front(), utf8(kStart));
        EXPECT_EQ(lines.back(), utf8(kEnd));
        EXPECT_TRUE(lines.contains(utf8("Leitura das memórias concluída"))) << lines.join('|').toStdString();
        EXPECT_TRUE(fs::exists("Memorias.tdm")) << "the copy under its bare name";
        EXPECT_TRUE(errorBoxes().empty()) << errorBoxes().front().toStdString();

        std::vector<std::string> files;
        if (c.arquivoGerado == 0) {
            files.push_back(kRfdDir + kSerial + ".txt");
        } else {
            for (int k = 0; k < 2; ++k) {
                files.push_back(dayName(firstDay.addDays(k)));
                const QString name = QString::fromStdString(files.back().substr(kRfdDir.size()));
                EXPECT_TRUE(lines.contains(utf8("Arquivo ") + name + utf8(" - gerado com sucesso.")))
                    << lines.join('|').toStdString();
            }
        }
        for (const QString &l : lines)
            EXPECT_FALSE(l.startsWith(utf8("Erro"))) << l.toStdString();
        std::vector<int> crzs;
        std::vector<int64_t> coupons;
        for (const auto &f : files) {
            const auto r = checkedRfd(f, false);
            for (int64_t n : numbers(r, "E12", "crz"))
                crzs.push_back(int(n));
            for (int64_t v : numbers(r, "E14", "subtotal"))
                coupons.push_back(v);
        }
        if (c.interval != Coos) {
            EXPECT_EQ(crzs, c.crzs);
        }
        EXPECT_EQ(coupons, c.coupons);
    }
}

// A copy that fails ends the polling too: the printer's reason is logged, nothing is built,
// and once the cause is gone the next run goes through.
TEST_F(FilesEndToEnd, FailedBinaryCopiesEndTheRun) {
    twoDays();
    auto d = rfdDialog();
    d->rgTipoGeracao->item(1)->click();
    d->rgArquivoGerado->setItemIndex(0);
    struct Case {
        const char *what;
        std::function<void()> cause, cure;
    };
    const Case cases[] = {
        {"the printer does not answer", [this] { settings("Desligada=1\n"); }, [this] { settings(); }},
        {"the copy cannot be written",
         [] {
             fs::remove("Memorias.tdm");
             fs::create_directories("Memorias.tdm/ocupado");
         },
         [] { fs::remove_all("Memorias.tdm"); }},
    };
    const std::string file = kRfdDir + kSerial + ".txt";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(kRfdDir);
        c.cause();
        run(*d);
        const QStringList lines = log(*d);
        ASSERT_GE(lines.size(), 3) << lines.join('|').toStdString();
        EXPECT_EQ(lines.front(), utf8(kStart));
        const QString reason = lines[lines.size() - 2];
        EXPECT_FALSE(reason.trimmed().isEmpty());
        EXPECT_NE(reason, utf8("Leitura das memórias concluída")) << lines.join('|').toStdString();
        EXPECT_EQ(lines.back(), utf8(kEnd));
        EXPECT_FALSE(fs::exists(file));

        c.cure();
        run(*d);
        EXPECT_EQ(log(*d).back(), utf8(kEnd));
        checkedRfd(file, false);
    }
}

TEST_F(FilesEndToEnd, SintegraWhereTheViewerOpensIt) {
    twoDays();
    testsupport::ShellRecorder shell;
    TfrmRelatoriosSintegra s(nullptr);
    s.cmbMes->setCurrentIndex(firstDay.month() - 1);
    s.updContador->setValue(firstDay.year());
    for (QCheckBox *c : {s.chkTipo60D, s.chkTipo60I, s.chkTipo60R})
        c->setChecked(true);
    s.btnGerar->click();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{utf8("Arquivo gerado com sucesso")});

    s.btnVisualizarArq->click();
    ASSERT_EQ(shell.opened.size(), 1u);
    const std::string file = base::drivePath(shell.opened.front().toStdString());
    const auto r = checker::checkSintegra(file, firstDay.month(), firstDay.year());
    for (const auto &e : r.errors)
        ADD_FAILURE() << file << ": " << e;
    ASSERT_EQ(r.of("60M").size(), 2u) << "one per movement day";
    EXPECT_EQ(r.of("60M")[0]->num("vendaBruta"), 500);
    EXPECT_EQ(r.of("60M")[1]->num("vendaBruta"), 400);
    EXPECT_EQ(r.of("60I").size(), 3u) << "one per item sold";
    EXPECT_FALSE(r.of("60R").empty());
    EXPECT_EQ(r.of("10").front()->text("nome"), "LMN");
}

TEST_F(FilesEndToEnd, SpedFromTheDetailTapeDownload) {
    twoDays();
    TfrmDownloadMFD download(nullptr);
    download.rdCompleta->click();
    download.Button1->click();
    ASSERT_TRUE(fs::exists("DownloadMFD.txt"));
    boxes.clear();

    TfrmSPEDFiscal sped(nullptr);
    sped.edtPathMFD->setText("c:\\DownloadMFD.txt");
    sped.edtPathRetorno->setText("c:\\sped.txt");
    sped.edtDtini->setText(firstDay.toString("dd/MM/yyyy"));
    sped.edtDtFin->setText(firstDay.addDays(1).toString("dd/MM/yyyy"));
    sped.edtCfop->setText("5102");
    sped.edtAliqPis->setText("0,65");
    sped.edtAliqCOFINS->setText("3,00");
    // Each profile the layout knows, the one not in the list typed in.
    for (const char *profile : {"A", "B", "C"}) {
        SCOPED_TRACE(profile);
        boxes.clear();
        fs::remove("sped.txt");
        sped.cboxPerfil->setCurrentText(profile);
        sped.Button1->click();
        EXPECT_EQ(boxes.texts(), std::vector<QString>{utf8("Função executada com sucesso!")});

        const auto r = checker::checkSped("sped.txt");
        for (const auto &e : r.errors)
            ADD_FAILURE() << "sped.txt: " << e;
        ASSERT_EQ(r.of("C405").size(), 2u) << "one per Z of the period";
        EXPECT_EQ(r.of("C405")[0]->fields.at("7"), "5,00");
        EXPECT_EQ(r.of("C405")[1]->fields.at("7"), "4,00");
        EXPECT_EQ(r.of("0000").front()->fields.at("14"), profile);
        EXPECT_EQ(r.of("C460").size(), *profile == 'A' ? 3u : 0u) << "coupons itemised in profile A only";
    }

    // What the printer refuses comes back as the dialog's own messages; a malformed parameter
    // answers -2 as every command does, for which the dialog has none.
    struct Refusal {
        const char *what, *mfd, *first, *profile, *message;
    };
    const Refusal refusals[] = {
        {"a profile the layout does not have", "c:\\DownloadMFD.txt", "", "X", "Perfil incorreto!"},
        {"a date that does not exist", "c:\\DownloadMFD.txt", "31/02/2026", "A", ""},
        {"no download there", "c:\\nada.txt", "", "A", "Falha na execução!"},
    };
    for (const Refusal &c : refusals) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        sped.edtPathMFD->setText(c.mfd);
        sped.edtDtini->setText(*c.first ? QString(c.first) : firstDay.toString("dd/MM/yyyy"));
        sped.cboxPerfil->setCurrentText(c.profile);
        sped.Button1->click();
        EXPECT_EQ(boxes.texts(), *c.message ? std::vector<QString>{utf8(c.message)} : std::vector<QString>{});
    }
}

} // namespace
