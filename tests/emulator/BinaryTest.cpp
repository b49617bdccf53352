// The binary way: the memories copied in the background while the caller polls, then RFD
// files from the copy as the console asks for them.
#include "emulator/memory/Store.h"
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace emutest {
namespace {

namespace fs = std::filesystem;

struct Poll {
    int32_t status = 0, finished = 0, total = 0, current = 0;
    std::string text;
};

// Polls as the console does until the copy reports an end (or ten seconds pass).
std::vector<Poll> pollToEnd() {
    std::vector<Poll> seen;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        Poll p;
        std::vector<char> text(TOLVO_LEN_STATUS_BINARIO + 1, ' ');
        text.back() = 0;
        EXPECT_EQ(Tolvo_LeStatusGeraBinario(&p.status, &p.finished, &p.total, &p.current, text.data()), 1);
        p.text = text.data();
        seen.push_back(p);
        if (p.finished || p.status == 256 || p.status == 512 || p.status == 768 || p.status == 1024 ||
            std::chrono::steady_clock::now() > limit)
            return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string ymd(int32_t d) {
    return std::to_string(d);
}

using BinaryTest = BooksTest;

// A program selling while the copy runs must not make it start over: the copy moves only
// forward and ends, holding the memory as it was when it began.
TEST(MemoryCopy, WritesDuringTheCopyNeverRestartIt) {
    testsupport::TempDir dir;
    const std::string from = dir.path() + "/src.sqlite", to = dir.path() + "/copy.tdm";
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(from.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE signing_key(id INTEGER PRIMARY KEY, k BLOB);"
                     "CREATE TABLE tape(id INTEGER PRIMARY KEY, line BLOB);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO tape(line) SELECT randomblob(1000) FROM n;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::vector<int> done;
    std::string error;
    const auto fault = memory::Store::copyFile(
        from, to,
        [&](int current, int) {
            done.push_back(current);
            if (done.size() < 50) // another program sells between the steps
                sqlite3_exec(db, "INSERT INTO tape(line) VALUES(randomblob(1000))", nullptr, nullptr,
                             nullptr);
        },
        error);
    EXPECT_EQ(fault, memory::Store::CopyFault::None) << error;
    ASSERT_GT(done.size(), 2u) << "the memory should take several steps";
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end())) << "the copy started over";
    sqlite3_close(db);
    sqlite3 *copy = nullptr;
    ASSERT_EQ(sqlite3_open(to.c_str(), &copy), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT count(*) FROM tape", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3000); // the moment the copy began
    sqlite3_finalize(st);
    sqlite3_close(copy);
}

TEST_F(BinaryTest, CopyThenFilesFromTheCopy) {
    movement();
    const auto zs = reductions();
    const std::string given = serial() + "   "; // blanks after it, as some callers pad it
    ASSERT_EQ(Tolvo_LeMemoriasBinario("Memorias.tdm", given.c_str(), 0), 1) << errorText();
    const auto polls = pollToEnd();
    EXPECT_EQ(polls.back().status, 256) << polls.back().text;
    EXPECT_EQ(polls.back().finished, 1);
    EXPECT_GT(polls.back().total, 0);
    EXPECT_EQ(polls.back().current, polls.back().total);
    EXPECT_EQ(polls.back().text, "Leitura das mem\xf3rias conclu\xed"
                                 "da");
    ASSERT_TRUE(fs::exists("Memorias.tdm"));
    EXPECT_FALSE(fs::exists("Memorias.tdm.parcial"));
    EXPECT_EQ(dir.read("Memorias.tdm").find("PRIVATE KEY"), std::string::npos)
        << "the key stays in the printer";

    // Movement after the copy is not in files made from it.
    sellCoupon("1,00");
    nextDay();

    fs::create_directories("rfd");
    const std::string first = ymd(zs.front().movementDate), last = ymd(zs.back().movementDate);
    ASSERT_EQ(Tolvo_GeraArquivoATO17Binario("Memorias.tdm", ("rfd/" + serial() + ".txt").c_str(),
                                            first.c_str(), ymd(zs.back().movementDate + 3).c_str(), 'M', "01",
                                            "TDM"),
              1)
        << errorText();
    auto whole = checker::checkRfd("rfd/" + serial() + ".txt", pemFile(), false);
    for (const auto &e : whole.errors)
        ADD_FAILURE() << e;
    EXPECT_EQ(whole.of("E12").size(), 3u);
    EXPECT_EQ(whole.of("E01").front()->num("crzInicial"), 1);
    EXPECT_EQ(whole.of("E01").front()->num("crzFinal"), 3);

    // One file per day as the console names them; a day without a Z has none.
    for (const auto &z : zs) {
        const std::string d = ymd(z.movementDate);
        const std::string name = "rfd/" + serial() + "." + std::string(1, base36(z.movementDate % 100)) +
                                 base36(z.movementDate / 100 % 100) + d.substr(3, 1);
        ASSERT_EQ(Tolvo_GeraArquivoATO17Binario("Memorias.tdm", name.c_str(), d.c_str(), d.c_str(), 'M', "01",
                                                "TDM"),
                  1);
        const auto r = checker::checkRfd(name, pemFile(), false);
        EXPECT_TRUE(r.errors.empty()) << name << ": " << r.errors.front();
        ASSERT_EQ(r.of("E12").size(), 1u);
        EXPECT_EQ(r.of("E12").front()->num("crz"), z.crz);
    }
    EXPECT_EQ(Tolvo_GeraArquivoATO17Binario("Memorias.tdm", "rfd/x", ymd(zs.back().movementDate + 1).c_str(),
                                            ymd(zs.back().movementDate + 1).c_str(), 'M', "01", "TDM"),
              0);
    EXPECT_EQ(errorCode(), 64);

    // By COO: the documents of the range, and the Zs among them.
    ASSERT_EQ(Tolvo_GeraArquivoATO17Binario("Memorias.tdm", "rfd/coo.txt", "3", "14", 'C', "01", "TDM"), 1);
    const auto byCoo = checker::checkRfd("rfd/coo.txt", pemFile(), false, false); // not whole days
    for (const auto &e : byCoo.errors)
        ADD_FAILURE() << e;
    for (const auto *d : byCoo.of("E14")) {
        EXPECT_GE(d->num("coo"), 3);
        EXPECT_LE(d->num("coo"), 14);
    }
    ASSERT_EQ(Tolvo_GeraArquivoATO17Binario("Memorias.tdm", "rfd/emissao.txt", first.c_str(), last.c_str(),
                                            'D', "01", "TDM"),
              1);
    EXPECT_TRUE(checker::checkRfd("rfd/emissao.txt", pemFile(), false).errors.empty());
}

TEST_F(BinaryTest, RefusalsEndThePollingToo) {
    movement();
    dir.write("lixo.tdm", "not a memory");
    struct Case {
        const char *what, *source, *start, *end;
        char type;
        const char *user, *origin;
        int32_t result;
    } cases[] = {
        {"an unknown type", "Memorias.tdm", "1", "9", 'X', "01", "TDM", -2},
        {"another origin", "Memorias.tdm", "1", "9", 'C', "01", "ABC", -2},
        {"another user", "Memorias.tdm", "1", "9", 'C', "02", "TDM", -2},
        {"a date that is none", "Memorias.tdm", "20241332", "20241332", 'M', "01", "TDM", -2},
        {"no copy yet", "Memorias.tdm", "1", "9", 'C', "01", "TDM", 0},
        {"a file that is no memory", "lixo.tdm", "1", "9", 'C', "01", "TDM", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            Tolvo_GeraArquivoATO17Binario(c.source, "rfd.txt", c.start, c.end, c.type, c.user, c.origin),
            c.result)
            << c.what;
    EXPECT_EQ(dir.read("lixo.tdm"), "not a memory");
    EXPECT_FALSE(fs::exists("rfd.txt"));

    // A copy refused at the start still gives the poller its end.
    EXPECT_EQ(Tolvo_LeMemoriasBinario("Memorias.tdm", "OUTRA IMPRESSORA", 0), 0);
    auto polls = pollToEnd();
    EXPECT_EQ(polls.back().status, 512);
    EXPECT_EQ(polls.back().finished, 1);
    EXPECT_EQ(polls.back().text, "Arquivo de fita-detalhe de outra impressora");
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    EXPECT_EQ(Tolvo_LeMemoriasBinario("Memorias.tdm", "", 0), 0);
    polls = pollToEnd();
    EXPECT_EQ(polls.back().status, 512);
    EXPECT_FALSE(fs::exists("Memorias.tdm"));
}

// Threads share the library: of several asking for the copy at once, one starts it and every
// other is told a copy is running; the program lives on and the one copy ends whole.
TEST_F(BinaryTest, CopiesAskedFromSeveralThreadsStartOnce) {
    movement();
    for (int round = 0; round < 5; ++round) {
        pollToEnd();
        constexpr int kThreads = 6;
        std::vector<int32_t> results(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                results[t] = Tolvo_LeMemoriasBinario(("copia" + std::to_string(t) + ".tdm").c_str(), "", 0);
            });
        for (auto &t : threads)
            t.join();
        const auto started = std::count(results.begin(), results.end(), 1);
        EXPECT_GE(started, 1) << "round " << round;
        for (int t = 0; t < kThreads; ++t)
            EXPECT_TRUE(results[t] == 1 || results[t] == 0) << results[t];
        const auto polls = pollToEnd();
        EXPECT_EQ(polls.back().status, 256) << polls.back().text;
        int copies = 0;
        for (int t = 0; t < kThreads; ++t)
            copies += fs::exists("copia" + std::to_string(t) + ".tdm");
        EXPECT_EQ(copies, started) << "round " << round;
        for (int t = 0; t < kThreads; ++t)
            fs::remove("copia" + std::to_string(t) + ".tdm");
    }
}

} // namespace
} // namespace emutest
