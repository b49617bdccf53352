// RFD end to end: the text and the binary ways of the RFD dialog after two days of movement.
#include "tests/e2e/FilesEndToEnd.h"

namespace {

using namespace e2efiles;

// The log lines of a run: every run starts with kStart and ends with kEnd, and the text way puts
// kOk or kFail between them.
const char *const kStart = "-> Iniciando geração dos arquivos RFD!";
const char *const kEnd = "-> Geração dos arquivos RFD finalizada!";
const char *const kOk = "  <- Operação executada com Sucesso!";
const char *const kFail = "  <- Falha na execução da operação!";

TEST_F(FilesEndToEnd, TextRunsWriteOneSignedFilePerMovementDay) {
    twoDays();
    // The folder must be missing at the start, so that the first run meets the question that
    // offers to create it.
    ASSERT_FALSE(fs::exists(kRfdDir)) << "the console offers to make the folder";
    auto d = rfdDialog();
    // The lambdas capture d by reference and choose the interval in the dialog. Reductions 1 to 2
    // cover the same two days that the movement dates cover.
    const std::function<void()> byReductions = [&d] {
        d->rbReducaoZ->click();
        d->edtInicio->setText("1");
        d->edtFim->setText("2");
    };
    const std::function<void()> byDates = [&d] { d->rbDtMovimentacao->click(); };
    // Dates run first, then reductions. Since both intervals span the two days whole, both runs
    // must write the same two files.
    for (const auto &choose : {byDates, byReductions}) {
        // Removing the folder before each run makes the files come from this run alone and brings
        // the folder question back each time.
        fs::remove_all(kRfdDir);
        choose();
        run(*d);
        EXPECT_EQ(log(*d), QStringList({utf8(kStart), utf8(kOk), utf8(kEnd)}));
        // gtest evaluates the streamed message only when the check fails, and then the list is
        // non-empty, so front() has an element to read.
        EXPECT_TRUE(errorBoxes().empty()) << errorBoxes().front().toStdString();

        // The first day holds reduction 1 with coupons of 300 and 200, in that order. The second
        // day holds reduction 2 with one coupon of 400.
        const auto first = checkedRfd(catName(firstDay), true);
        EXPECT_EQ(numbers(first, "E12", "crz"), std::vector<int64_t>{1});
        EXPECT_EQ(numbers(first, "E14", "subtotal"), (std::vector<int64_t>{300, 200}));
        const auto second = checkedRfd(catName(firstDay.addDays(1)), true);
        EXPECT_EQ(numbers(second, "E12", "crz"), std::vector<int64_t>{2});
        EXPECT_EQ(numbers(second, "E14", "subtotal"), std::vector<int64_t>{400});
    }
    // The folder was missing before both runs because of the removal, so the question came twice.
    EXPECT_EQ(folderQuestions(), 2) << "asked each time the folder was missing";
}

TEST_F(FilesEndToEnd, TextRunOverDaysWithoutMovementFails) {
    twoDays();
    auto d = rfdDialog();
    // The range runs from five days before the first day to the day before it, so it holds no
    // movement at all.
    d->dtpInicio->setDate(firstDay.addDays(-5));
    d->dtpFim->setDate(firstDay.addDays(-1));
    run(*d);
    EXPECT_EQ(log(*d), QStringList({utf8(kStart), utf8(kFail), utf8(kEnd)}));
    // The failure raises exactly one box, whose text begins with the error number.
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_TRUE(errorBoxes().front().startsWith(utf8("Erro Nº"))) << errorBoxes().front().toStdString();
    // The failed run leaves no day file behind.
    EXPECT_FALSE(fs::exists(catName(firstDay)));
}

// The binary way, as the operator chooses it: the copy is polled until the printer reports
// its end, then the file or the day files are built from it.
TEST_F(FilesEndToEnd, BinaryRunsEndAndBuildTheirFiles) {
    twoDays();
    // The COO is read after the movement, so the range 1..lastCoo spans every document of both
    // days.
    const int lastCoo = std::stoi(coo());
    auto d = rfdDialog();
    // Item 1 of the generation type selects the binary way.
    d->rgTipoGeracao->item(1)->click();

    enum Interval { Dates, IssueDates, Reductions, Coos };
    struct Case {
        const char *what;
        Interval interval;
        // The day files (index 1) are named by dayName, while the single file is named by the
        // serial.
        int arquivoGerado; // 0 one file, 1 one per day
        std::vector<int> crzs;
        std::vector<int64_t> coupons; // subtotals of the coupons in the file(s)
    };
    // Every case covers both days whole, so all expect the coupons 300, 200 and 400. The COO case
    // expects no reduction counters because it never compares them.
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
        // Removing the copy lets the check below prove that this run made it again.
        fs::remove("Memorias.tdm");
        if (c.interval == Dates || c.interval == IssueDates) {
            (c.interval == Dates ? d->rbDtMovimentacao : d->rbDtEmissao)->click();
        } else {
            (c.interval == Coos ? d->rbCOO : d->rbReducaoZ)->click();
            d->edtInicio->setText("1");
            // Reductions 1 to 2 cover both Zs, and the COO range runs from 1 to the last COO read
            // above.
            d->edtFim->setText(c.interval == Coos ? QString::number(lastCoo) : "2");
        }
        // The COO case does not set this, so it keeps index 0 from the "reductions, one file" case
        // before it, which matches its arquivoGerado of 0.
        if (c.interval != Coos)
            d->rgArquivoGerado->setItemIndex(c.arquivoGerado);
        run(*d);

        const QStringList lines = log(*d);
        // At least three lines are needed, so that front, back and something between them exist.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.front(), utf8(kStart));
        EXPECT_EQ(lines.back(), utf8(kEnd));
        // The text that the copy reports when it ends must appear in the log between the start and
        // end lines.
        EXPECT_TRUE(lines.contains(utf8("Leitura das memórias concluída"))) << lines.join('|').toStdString();
        EXPECT_TRUE(fs::exists("Memorias.tdm")) << "the copy under its bare name";
        EXPECT_TRUE(errorBoxes().empty()) << errorBoxes().front().toStdString();

        std::vector<std::string> files;
        if (c.arquivoGerado == 0) {
            files.push_back(kRfdDir + serial() + ".txt");
        } else {
            for (int k = 0; k < 2; ++k) {
                files.push_back(dayName(firstDay.addDays(k)));
                // Strips the folder prefix, since the success line names the day file without
                // kRfdDir.
                const QString name = QString::fromStdString(files.back().substr(kRfdDir.size()));
                EXPECT_TRUE(lines.contains(utf8("Arquivo ") + name + utf8(" - gerado com sucesso.")))
                    << lines.join('|').toStdString();
            }
        }
        // Any line starting with "Erro" would be a printer error that the run logged and did not
        // stop on.
        for (const QString &l : lines)
            EXPECT_FALSE(l.startsWith(utf8("Erro"))) << l.toStdString();
        // Values from all the files are appended in order, so the two day files give {1, 2} and
        // {300, 200, 400}, just as the single file does.
        std::vector<int> crzs;
        std::vector<int64_t> coupons;
        for (const auto &f : files) {
            const auto r = checkedRfd(f, false);
            for (int64_t n : numbers(r, "E12", "crz"))
                crzs.push_back(int(n));
            for (int64_t v : numbers(r, "E14", "subtotal"))
                coupons.push_back(v);
        }
        // A COO range is not made of whole days, so its reduction counters are not compared.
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
    // Binary way, one file, so every case expects the single file named by the serial.
    d->rgArquivoGerado->setItemIndex(0);
    struct Case {
        const char *what;
        // cause breaks the copy before the run, and cure undoes it before the second run.
        std::function<void()> cause, cure;
    };
    const Case cases[] = {
        {"the printer does not answer", [this] { settings("Desligada=1\n"); }, [this] { settings(); }},
        {"the copy cannot be written",
         [] {
             // The name is replaced by a folder holding a subfolder, so the copy cannot be written
             // under that name.
             fs::remove("Memorias.tdm");
             fs::create_directories("Memorias.tdm/ocupado");
         },
         [] { fs::remove_all("Memorias.tdm"); }},
    };
    // This is the single file that a successful one-file run writes; the serial is read once,
    // before the cases run.
    const std::string file = kRfdDir + serial() + ".txt";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(kRfdDir);
        c.cause();
        run(*d);
        const QStringList lines = log(*d);
        ASSERT_GE(lines.size(), 3) << lines.join('|').toStdString();
        EXPECT_EQ(lines.front(), utf8(kStart));
        // The line before kEnd must carry the printer's reason: it must not be blank and must not
        // be the copy's completion text.
        const QString reason = lines[lines.size() - 2];
        EXPECT_FALSE(reason.trimmed().isEmpty());
        EXPECT_NE(reason, utf8("Leitura das memórias concluída")) << lines.join('|').toStdString();
        EXPECT_EQ(lines.back(), utf8(kEnd));
        // Nothing is built after a failed copy.
        EXPECT_FALSE(fs::exists(file));

        c.cure();
        run(*d);
        EXPECT_EQ(log(*d).back(), utf8(kEnd));
        // The second run, after the cure, must write the file and pass checkedRfd.
        checkedRfd(file, false);
    }
}

} // namespace
