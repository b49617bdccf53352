// Every file the printer writes lands where the operator expects, never on its own memory, and
// appears whole or not at all: a killed run leaves the previous file as it was, and the binary
// copy is nobody else's to read while it still holds the private key.
#include "base/Cp1252.h"
#include "base/Platform.h"
#include "emulator/files/SafeFile.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Store.h"
#include "tests/emulator/Printer.h"
#include "tests/support/Access.h"
#include "tests/support/Child.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace emutest {
namespace {

namespace fs = std::filesystem;

// Files beside a target while it is being written: ".<name>.XXXXXX" and that one's journals.
std::vector<fs::path> temporaries(const std::string &name) {
    std::vector<fs::path> found;
    for (const auto &e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind("." + name + ".", 0) == 0)
            found.push_back(e.path());
    return found;
}

// Polls the binary copy until it ends; its last status code.
int32_t copyEnd() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        int32_t status = 0, finished = 0, total = 0, current = 0;
        std::vector<char> text(TOLVO_LEN_STATUS_BINARIO + 1, ' ');
        text.back() = 0;
        Tolvo_LeStatusGeraBinario(&status, &finished, &total, &current, text.data());
        if (finished || std::chrono::steady_clock::now() > limit)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A child that writes the readable tape over and over, until it is killed.
int formatForever(const std::vector<std::string> &) {
    if (Tolvo_AbrePortaSerial() != 1)
        return 1;
    for (;;)
        Tolvo_FormatoDadosMFD("raw.txt", "leitura.txt", "0", "0", "", "", "");
}
const testsupport::ChildRole formatting("format-forever", formatForever);

using OutputTargetTest = PrinterTest;

// The memory, its journals and every other name for them are refused by every command that
// writes a file, before anything is touched; the printer goes on as before.
TEST_F(OutputTargetTest, MemoryAndItsJournalsAreNeverATarget) {
    sellCoupon();
    closeDay();
    sellCoupon();
    ASSERT_EQ(Tolvo_DownloadMFD("fita.txt", "0", "", "", ""), 1) << errorText();
    ASSERT_EQ(Tolvo_LeMemoriasBinario("Memorias.tdm", "", 0), 1) << errorText();
    ASSERT_EQ(copyEnd(), 256);
    const std::string mem = dir.path() + "/mem.sqlite";
    ASSERT_TRUE(fs::exists(mem + "-wal"));
    fs::create_directory("sub");
    fs::create_hard_link(mem, "hard.sqlite");
    std::vector<std::string> targets = {
        "mem.sqlite",         "mem.sqlite-wal",      "mem.sqlite-shm",
        "mem.sqlite-journal", // not there yet: refused by name
        "hard.sqlite",        "sub\\..\\mem.sqlite", mem,
        mem + "-wal",
    };
    if (platform::kWindows) {
        // Names are not told apart by case there, a journal not there yet included.
        targets.insert(targets.end(), {"MEM.SQLITE", "Mem.Sqlite-Wal", "mem.SQLITE-journal"});
    } else {
        // Links, and drive forms, which land in the working folder.
        fs::create_symlink(mem, "link.sqlite");
        fs::create_symlink("mem.sqlite-shm", "link-shm");
        targets.insert(targets.end(), {"link.sqlite", "link-shm", "c:\\mem.sqlite", "C:mem.sqlite-wal",
                                       "\\mem.sqlite", "\\\\mem.sqlite-shm"});
    }
    const struct {
        const char *name;
        std::function<int32_t(const char *)> write;
    } writers[] = {
        {"DownloadMFD", [](const char *t) { return Tolvo_DownloadMFD(t, "0", "", "", ""); }},
        {"FormatoDadosMFD",
         [](const char *t) { return Tolvo_FormatoDadosMFD("fita.txt", t, "0", "0", "", "", ""); }},
        {"RelatorioSintegraMFD",
         [](const char *t) {
             return Tolvo_RelatorioSintegraMFD(28, t, "1", "2024", "EMPRESA", "RUA", "1", "", "CENTRO",
                                               "CIDADE", "01001000", "1133334444", "", "FULANO");
         }},
        {"GeraRegistrosSpedMFD",
         [](const char *t) {
             return Tolvo_GeraRegistrosSpedMFD("fita.txt", t, "01/01/2000", "31/12/2099", "A", "", "", "",
                                               "");
         }},
        {"LeMemoriasBinario", [](const char *t) { return Tolvo_LeMemoriasBinario(t, "", 0); }},
        {"GeraArquivoATO17Binario",
         [](const char *t) {
             return Tolvo_GeraArquivoATO17Binario("Memorias.tdm", t, "1", "99", 'C', "01", "TDM");
         }},
    };
    const auto id = memory::fileId(mem), walId = memory::fileId(mem + "-wal");
    const std::string coo = query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM);
    for (const auto &w : writers)
        for (const std::string &t : targets) {
            SCOPED_TRACE(std::string(w.name) + " to " + t);
            const std::string before = dir.read("mem.sqlite"), wal = dir.read("mem.sqlite-wal");
            EXPECT_EQ(w.write(t.c_str()), 0);
            EXPECT_EQ(errorCode(), 92);
            EXPECT_EQ(memory::fileId(mem), id);
            EXPECT_EQ(memory::fileId(mem + "-wal"), walId);
            EXPECT_TRUE(dir.read("mem.sqlite") == before && dir.read("mem.sqlite-wal") == wal)
                << "the memory was touched";
            EXPECT_FALSE(fs::exists(mem + "-journal"));
            if (std::string(w.name) == "LeMemoriasBinario") {
                EXPECT_EQ(copyEnd(), 768); // the poller is told the copy could not be written
            }
        }
    EXPECT_EQ(errorText(),
              "Arquivo de destino \xe9 a mem\xf3ria da impressora (ou seu -wal, -shm ou -journal)");
    EXPECT_TRUE(temporaries("mem.sqlite").empty());
    // The printer goes on on the same memory, before and after a restart.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), coo);
    sellCoupon();
    reopen();
    EXPECT_EQ(number(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), std::stoll(coo) + 1);
}

#ifndef _WIN32
// A name rooted on the current drive ("\x") lands in the working folder, as "c:\x" does (on
// Windows both are what they say).
TEST_F(OutputTargetTest, DriveRootLandsInTheWorkingFolder) {
    sellCoupon();
    ASSERT_EQ(Tolvo_DownloadMFD("\\fita-raiz.txt", "0", "", "", ""), 1) << errorText();
    EXPECT_TRUE(fs::exists("fita-raiz.txt"));
    ASSERT_EQ(Tolvo_FormatoDadosMFD("c:\\fita-raiz.txt", "\\\\leitura-raiz.txt", "0", "0", "", "", ""), 1);
    EXPECT_TRUE(fs::exists("leitura-raiz.txt"));
    ASSERT_EQ(Tolvo_LeMemoriasBinario("\\Memorias-raiz.tdm", "", 0), 1) << errorText();
    ASSERT_EQ(copyEnd(), 256);
    EXPECT_TRUE(fs::exists("Memorias-raiz.tdm"));
    for (const char *name : {"/fita-raiz.txt", "/leitura-raiz.txt", "/Memorias-raiz.tdm"})
        EXPECT_FALSE(fs::exists(name)) << name;
}
#endif

// A run killed while it writes leaves the previous file whole: the new one is built beside it
// and takes its name only when complete.
TEST_F(OutputTargetTest, KilledRunLeavesThePreviousFileWhole) {
    // A raw tape of a few megabytes, so the readable file takes a while to write.
    std::string raw = "TOLVO-MFD 1|TV0123456789012345\n";
    for (int i = 1; i <= 60000; ++i)
        raw += std::to_string(i) + "|2024-05-10 10:00:00|N|" + std::string(40, char('A' + i % 26)) + "\n";
    dir.write("raw.txt", raw);
    ASSERT_EQ(Tolvo_FormatoDadosMFD("raw.txt", "leitura.txt", "0", "0", "", "", ""), 1) << errorText();
    const std::string whole = dir.read("leitura.txt");
    ASSERT_GT(whole.size(), 2'000'000u);
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);

    bool caught = false; // a kill that landed in the middle of a write
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        testsupport::Child child("format-forever");
        ASSERT_TRUE(child.started());
        // Kill it while its new file is partly written (or as soon as the old one is damaged).
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!caught && std::chrono::steady_clock::now() < limit) {
            std::error_code ec;
            if (fs::file_size("leitura.txt", ec) != whole.size()) {
                caught = true;
                break;
            }
            for (const auto &t : temporaries("leitura.txt")) {
                const auto size = fs::file_size(t, ec);
                if (!ec && size > 65536 && size < whole.size()) {
                    child.kill();
                    caught = fs::exists(t, ec);
                    break;
                }
            }
        }
        child.kill();
        child.wait();
        EXPECT_TRUE(dir.read("leitura.txt") == whole) << "the previous file was damaged";
        for (const auto &t : temporaries("leitura.txt"))
            fs::remove(t); // what the killed run left beside it
    }
    EXPECT_TRUE(caught) << "no kill landed in the middle of a write";
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

// The copy of the memories never holds the printer's private key, not even part way: a run
// killed in the middle leaves nothing of it beside the target. It is its owner's alone until
// it is whole; only then does it get the mode of any new file and its name. Before that, the
// name holds the previous copy.
TEST_F(OutputTargetTest, BinaryCopyNeverHoldsTheKey) {
    sellCoupon();
    closeDay();
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorText(); // the memory now holds the key
    const std::string mem = dir.path() + "/mem.sqlite";
    ASSERT_NE(dir.read("mem.sqlite").find("PRIVATE KEY") + dir.read("mem.sqlite-wal").find("PRIVATE KEY"),
              2 * std::string::npos)
        << "the memory holds no key: this test shows nothing";
    dir.write("copia.tdm", "the previous copy");

    files::SafeFile copy;
    ASSERT_EQ(copy.open("copia.tdm"), ecf::Err::None);
    EXPECT_TRUE(testsupport::ownerOnly(copy.temporary())) << testsupport::access(copy.temporary());
    int steps = 0;
    std::string why;
    const auto fault = memory::Store::copyFile(
        mem, copy.temporary(),
        [&](int, int) {
            ++steps;
            for (const auto &t : temporaries("copia.tdm")) {
                EXPECT_TRUE(testsupport::ownerOnly(t.string()))
                    << t << ": " << testsupport::access(t.string());
                EXPECT_EQ(dir.read(t.filename().string()).find("PRIVATE KEY"), std::string::npos) << t;
            }
            EXPECT_EQ(dir.read("copia.tdm"), "the previous copy");
        },
        why);
    ASSERT_EQ(fault, memory::Store::CopyFault::None) << why;
    EXPECT_GT(steps, 0);
    for (const auto &t : temporaries("copia.tdm")) {
        EXPECT_EQ(t.filename(), fs::path(copy.temporary()).filename()) << "a journal was left";
        EXPECT_EQ(dir.read(t.filename().string()).find("PRIVATE KEY"), std::string::npos);
    }
    EXPECT_EQ(dir.read("copia.tdm"), "the previous copy");
    ASSERT_TRUE(copy.commit());
    EXPECT_EQ(testsupport::access("copia.tdm"), testsupport::newFileAccess());
    EXPECT_EQ(dir.read("copia.tdm").find("PRIVATE KEY"), std::string::npos);
    EXPECT_TRUE(temporaries("copia.tdm").empty());

    // Through the library, the same: the name appears only whole, keyless, with a new file's mode.
    ASSERT_EQ(Tolvo_LeMemoriasBinario("Memorias.tdm", "", 0), 1);
    ASSERT_EQ(copyEnd(), 256);
    EXPECT_EQ(testsupport::access("Memorias.tdm"), testsupport::newFileAccess());
    EXPECT_EQ(dir.read("Memorias.tdm").find("PRIVATE KEY"), std::string::npos);
    EXPECT_TRUE(temporaries("Memorias.tdm").empty());
}

// A temporary file left by a run that was killed goes at the next run to the same name; one
// that a run is still writing stays.
TEST_F(OutputTargetTest, StaleTemporaryOfAKilledRunIsRemoved) {
    sellCoupon();
    dir.write(".fita.txt.AbC123", "left by a killed run");
    files::SafeFile live;
    ASSERT_EQ(live.open("fita.txt"), ecf::Err::None);
    ASSERT_EQ(Tolvo_DownloadMFD("fita.txt", "0", "", "", "1"), 1) << errorText();
    EXPECT_FALSE(fs::exists(".fita.txt.AbC123"));
    EXPECT_TRUE(fs::exists(live.temporary())) << "a temporary still being written was taken away";
}

// Only a regular file (or a link to one) is ever replaced, and never the printer's settings.
TEST_F(OutputTargetTest, OnlyRegularFilesThatAreNotSettingsAreReplaced) {
    sellCoupon();
    fs::create_directory("pasta");
    dir.write("Cheques.ini", "[001]\n");
    const std::string ini = dir.read("Tolvo.ini");
    struct Case {
        std::string target;
        int32_t code;
    };
    std::vector<Case> cases = {{"pasta", 95}, {"Tolvo.ini", 96}, {"./Cheques.ini", 96}};
#ifdef _WIN32
    // The null device, and the settings by any case.
    cases.insert(cases.end(), {{"NUL", 95}, {"TOLVO.INI", 96}, {".\\cheques.ini", 96}});
#else
    ASSERT_EQ(mkfifo("fila", 0644), 0);
    fs::create_symlink("/dev/null", "nulo");
    fs::create_symlink("Cheques.ini", "cheque-link");
    cases.insert(cases.end(), {{"fila", 95}, {"nulo", 95}, {"c:\\Tolvo.ini", 96}, {"cheque-link", 96}});
#endif
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Tolvo_DownloadMFD(c.target.c_str(), "0", "", "", "1"), 0);
        EXPECT_EQ(errorCode(), c.code) << errorText();
    }
    EXPECT_TRUE(fs::is_directory("pasta"));
    EXPECT_EQ(dir.read("Tolvo.ini"), ini);
    EXPECT_EQ(dir.read("Cheques.ini"), "[001]\n");
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo("fila"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink("nulo"));
    // A link to a regular file is still replaced by the file, as before.
    dir.write("alvo.txt", "old");
    fs::create_symlink("alvo.txt", "link.txt");
    EXPECT_EQ(Tolvo_DownloadMFD("link.txt", "0", "", "", "1"), 1) << errorText();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("link.txt")));
#endif
}

// Names arrive in Windows-1252 and land under the system's name (UTF-8 on POSIX, UTF-16 on
// Windows): never under the bytes as they came, nor under UTF-8 bytes taken for Windows-1252.
TEST_F(OutputTargetTest, NamesInWindows1252LandUnderTheirUtf8Names) {
    sellCoupon();
    ASSERT_EQ(Tolvo_DownloadMFD("relat\xf3rio.txt", "0", "", "", "1"), 1) << errorText();
    EXPECT_TRUE(fs::exists(platform::fsPath("relat\xc3\xb3rio.txt")));
    if (platform::kWindows) {
        EXPECT_FALSE(fs::exists(platform::fsPath(base::cp1252ToUtf8("relat\xc3\xb3rio.txt"))));
    } else {
        EXPECT_FALSE(fs::exists("relat\xf3rio.txt"));
    }
    ASSERT_EQ(Tolvo_FormatoDadosMFD("relat\xf3rio.txt", "leg\xedvel.txt", "0", "0", "", "", "1"), 1)
        << errorText();
    EXPECT_TRUE(fs::exists(platform::fsPath("leg\xc3\xadvel.txt")));
}

} // namespace
} // namespace emutest
