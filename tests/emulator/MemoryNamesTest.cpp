// One memory file, one journal: programs that reach it by other names (a hard link, another
// mount) are refused; programs opening a new memory at the same moment all open the one
// memory made; only a missing file makes a new printer, with a serial number of its own.
#include "base/Platform.h"
#include "emulator/memory/Store.h"
#include "tests/emulator/Printer.h"
#include "tests/support/Child.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <thread>
#include <unordered_map>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace emutest {
namespace {

namespace fs = std::filesystem;

using MemoryNamesTest = PrinterTest;

std::string retornoText(int32_t &code) {
    std::vector<char> msg(TOLVO_LEN_RETORNO_IMPRESSORA + 1, ' ');
    msg.back() = 0;
    Tolvo_RetornoImpressora(&code, msg.data());
    return msg.data();
}

// A child that sells coupons on the memory args[0] from a working folder of its own: answers
// how many it sold, or 50 when the opening was refused for the memory's other name (the file
// and the reason named), 60 when refused otherwise.
int sales(const std::vector<std::string> &args) {
    testsupport::TempDir here; // its own working folder and Tolvo.ini
    here.write("Tolvo.ini", "[Emulador]\nMemoria=" + args[0] + "\n");
    const int32_t opened = Tolvo_AbrePortaSerial();
    if (opened != 1) {
        int32_t code = 0;
        const std::string text = retornoText(code);
        // The text names the file (a long path gives way in the middle) and the reason.
        const std::string name = args.size() > 2 ? args[2] : "outro-nome.sqlite";
        const bool named = text.find(name) != std::string::npos && code == 94;
        return opened == -5 && named ? 50 : 60;
    }
    int sold = 0;
    for (int i = 0, coupons = std::stoi(args[1]); i < coupons; ++i)
        if (Tolvo_AbreCupom(nullptr) == 1 &&
            Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", "") == 1 &&
            Tolvo_FechaCupomResumido("Dinheiro", "") == 1)
            ++sold;
    Tolvo_FechaPortaSerial();
    return sold;
}
const testsupport::ChildRole selling("sales", sales);

// A child that opens the memory args[0] once the parent says so (a byte on its channel), from a
// working folder of its own, and sends "result serial text". It says it is ready first.
int openNew(const std::vector<std::string> &args) {
    char go = 0;
    if (!testsupport::channel::write("r") || !testsupport::channel::read(&go, 1))
        return 3;
    testsupport::TempDir here;
    here.write("Tolvo.ini", "[Emulador]\nMemoria=" + args[0] + "\n");
    std::string answer = std::to_string(Tolvo_AbrePortaSerial()) + " ";
    std::vector<char> serial(21, 0);
    Tolvo_NumeroSerie(serial.data());
    int32_t code = 0;
    answer += serial.data() + std::string(" ") + retornoText(code);
    return testsupport::channel::write(answer) ? 0 : 4;
}
const testsupport::ChildRole opening("open-new", openNew);

// Starts an "open-new" child for each name, lets them all go at once when every one is ready,
// and gives each one's answer in the order of the names.
void openAtOnce(const std::vector<std::string> &names, std::vector<std::string> &got) {
    std::vector<testsupport::Child> children;
    for (const auto &name : names)
        children.emplace_back("open-new", std::vector<std::string>{name});
    for (auto &child : children) {
        char ready = 0;
        ASSERT_TRUE(child.receive(&ready, 1));
    }
    for (auto &child : children)
        ASSERT_TRUE(child.send("g"));
    for (auto &child : children) {
        got.push_back(child.receiveAll());
        child.wait();
    }
}

int64_t coo() {
    std::vector<char> b(7, ' ');
    b[6] = 0;
    return Tolvo_NumeroCupom(b.data()) == 1 ? std::stoll(b.data()) : -1;
}

// Two programs sell on one memory, one of them through a hard link: it is refused at opening
// (the file and the reason named), and every sale answered 1 is in the memory.
TEST_F(MemoryNamesTest, SecondNameOfAnOpenMemoryIsRefusedAndNoSaleIsLost) {
    fs::create_hard_link("mem.sqlite", "outro-nome.sqlite");
    fs::create_directory("outro");
    const int64_t first = coo();
    auto sales = [](const std::string &memory, int coupons) {
        return testsupport::Child("sales", {memory, std::to_string(coupons)}).wait();
    };
    const std::string here = dir.path();
    EXPECT_EQ(sales(here + "/outro-nome.sqlite", 5), 50) << "the second name was not refused";
    EXPECT_EQ(sales(here + "/mem.sqlite", 5), 5) << "the same name must share the memory";
    sellCoupon();
    EXPECT_EQ(coo(), first + 6);

    // Within one program too: a second connection by the other name is refused.
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    EXPECT_FALSE(
        memory::Store::open("outro-nome.sqlite", ecf::factoryState(), memory::Sync::Full, refusal, why));
    EXPECT_EQ(refusal, memory::Refusal::OtherName) << why;
    // Once the port is closed, the other name may be used.
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    settings("");
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=outro-nome.sqlite\n");
    EXPECT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    EXPECT_EQ(coo(), first + 6);
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

// Several programs open a memory that does not exist yet at the same moment: all open it, and
// it is one printer (one serial number).
TEST_F(MemoryNamesTest, ProgramsOpeningANewMemoryAtOnceAllOpenTheSameOne) {
    for (int round = 0; round < 5; ++round) {
        const std::string memory = dir.path() + "/nova" + std::to_string(round) + "/ecf.sqlite";
        // Every child starts and says it is ready; then all are told to go at once.
        std::vector<std::string> got;
        ASSERT_NO_FATAL_FAILURE(openAtOnce(std::vector<std::string>(6, memory), got));
        for (const std::string &g : got) {
            EXPECT_EQ(g.substr(0, 2), "1 ") << g;
            EXPECT_EQ(g.substr(0, 21), got.front().substr(0, 21)) << "two printers were made";
        }
        // Nothing is left beside it but its journals.
        for (const auto &e : fs::directory_iterator(fs::path(memory).parent_path()))
            EXPECT_EQ(e.path().filename().string().rfind("ecf.sqlite", 0), 0u) << e.path();
    }
}

// Only a missing file makes a new printer: an empty file, or a database with nothing of a
// printer in it, is damage, refused and left as it was.
TEST_F(MemoryNamesTest, EmptyMemoryIsDamageNotANewPrinter) {
    dir.write("vazia.sqlite", "");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open("sem-tabelas.sqlite", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA page_size=4096; VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size("sem-tabelas.sqlite"), 0u);
    for (const char *name : {"vazia.sqlite", "sem-tabelas.sqlite"}) {
        SCOPED_TRACE(name);
        const std::string before = dir.read(name);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        dir.write("Tolvo.ini", std::string("[Emulador]\nMemoria=") + name + "\n");
        EXPECT_EQ(Tolvo_AbrePortaSerial(), -5);
        EXPECT_EQ(errorCode(), 67);
        EXPECT_NE(errorText().find(name), std::string::npos) << errorText();
        EXPECT_TRUE(dir.read(name) == before);
    }
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

// Every new printer has a serial number of its own, which it keeps; its files are named by it.
TEST_F(MemoryNamesTest, EveryNewPrinterHasItsOwnSerial) {
    const std::string first = serial();
    EXPECT_EQ(first.size(), 18u);
    EXPECT_EQ(first.substr(0, 2), "TV");
    EXPECT_EQ(first.find_first_not_of("0123456789", 2), std::string::npos) << first;
    reopen();
    EXPECT_EQ(serial(), first);
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=outra.sqlite\n");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    const std::string second = serial();
    EXPECT_NE(second, first);
    EXPECT_NE(second.substr(second.size() - 5), first.substr(first.size() - 5)) << "RFD names would clash";
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

// Polls the binary copy until it ends (or 5 s pass).
void waitForTheCopy() {
    int32_t status = 0, finished = 0, total = 0, current = 0;
    std::vector<char> text(300, 0);
    for (int wait = 0; wait < 500 && !finished; ++wait) {
        Tolvo_LeStatusGeraBinario(&status, &finished, &total, &current, text.data());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A program that starts afresh: closes the port, deletes its memory and journals, rewrites
// Tolvo.ini and opens again, over and over, with a copy of the memories still being read in
// the background now and then (on Windows, which deletes no open file, the program waits for
// it). Every opening succeeds on a new printer. On a memory file system when there is one,
// where a new file often takes a deleted one's number.
TEST_F(MemoryNamesTest, StartingAfreshOverAndOverNeverRefusesTheOpening) {
    std::string folder = dir.path();
    std::string shm;
#ifndef _WIN32
    if (fs::is_directory("/dev/shm")) {
        shm = "/dev/shm/tolvo-afresh-XXXXXX";
        if (mkdtemp(shm.data()))
            folder = shm;
        else
            shm.clear();
    }
#endif
    const std::string memory = folder + "/ecf.sqlite";
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        dir.write("Tolvo.ini", "[Emulador]\nMemoria=" + memory +
                                   "\nSincronizar=0\nAjusteRelogio=" + std::to_string(i % 3) + "\n");
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1) << errorText();
        ASSERT_EQ(Tolvo_CancelaCupom(), 1) << errorText();
        if (i % 4 == 0)
            Tolvo_LeMemoriasBinario((folder + "/copia.tdm").c_str(), "", 0); // still running below
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        if (platform::kWindows)
            waitForTheCopy();
        for (const char *end : {"", "-wal", "-shm", "-journal"})
            fs::remove(memory + end);
    }
    waitForTheCopy();
    if (!shm.empty())
        fs::remove_all(shm);
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

#ifndef _WIN32
// Two names of one file whose marks fall on the same place (pairs easy to find on purpose) are
// still two names: the second is refused at opening, and every sale answered is kept.
TEST_F(MemoryNamesTest, NamesWhoseMarksCollideAreStillTwoNames) {
    const std::string folder = fs::canonical(dir.path()).string();
    // The old marks: FNV-1a of the resolved name, modulo 2^20.
    const auto mark = [](const std::string &name) {
        uint64_t hash = 1469598103934665603ULL;
        for (unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ULL;
        return hash % (uint64_t(1) << 20);
    };
    std::unordered_map<uint64_t, std::string> seen;
    std::string a, b;
    for (int k = 0; b.empty(); ++k) {
        const std::string name = "m" + std::to_string(k) + ".sqlite";
        const auto [at, fresh] = seen.emplace(mark(folder + "/" + name), name);
        if (!fresh)
            a = at->second, b = name;
    }
    ASSERT_EQ(mark(folder + "/" + a), mark(folder + "/" + b));
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    fs::rename("mem.sqlite", a);
    fs::create_hard_link(a, b);
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=" + a + "\n");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    const int64_t first = coo();
    EXPECT_EQ(testsupport::Child("sales", {folder + "/" + b, "5", b}).wait(), 50)
        << "the second name was not refused";
    for (int i = 0; i < 3; ++i)
        sellCoupon();
    EXPECT_EQ(coo(), first + 3);
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    EXPECT_FALSE(memory::Store::open(b, ecf::factoryState(), memory::Sync::Full, refusal, why));
    EXPECT_EQ(refusal, memory::Refusal::OtherName) << why;
    // The same name is still one name.
    EXPECT_EQ(testsupport::Child("sales", {folder + "/" + a, "2"}).wait(), 2);
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    fs::remove(b);
    fs::rename(a, "mem.sqlite");
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    EXPECT_EQ(coo(), first + 5);
}

// A memory not there yet, opened at the same moment by several spellings of its name (plain,
// through a symbolic link, with ./ and with sub/..): every program opens the one printer made.
TEST_F(MemoryNamesTest, ANewMemoryOpenedAtOnceByEverySpellingIsOnePrinter) {
    fs::create_directory("sub");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "nova" + std::to_string(round) + ".sqlite", link = "link" + name;
        fs::create_symlink(name, link);
        const std::vector<std::string> spellings = {dir.path() + "/" + name, dir.path() + "/" + link,
                                                    dir.path() + "/./" + name,
                                                    dir.path() + "/sub/../" + name};
        std::vector<std::string> got;
        ASSERT_NO_FATAL_FAILURE(openAtOnce(spellings, got));
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].substr(0, 2), "1 ") << spellings[i] << ": " << got[i];
            EXPECT_EQ(got[i].substr(0, 21), got.front().substr(0, 21)) << "two printers were made";
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    }
}
#endif

#ifdef _WIN32
// Windows takes C:\PDV\ecf.sqlite and c:\pdv\ECF.SQLITE for one name (and so the journals
// named after it): programs naming the memory in other letters share it, within one program too.
TEST_F(MemoryNamesTest, OtherLetterCaseIsTheSameNameOnWindows) {
    const int64_t first = coo();
    auto cased = [&](int (*change)(int), const char *file) {
        std::string folder = dir.path();
        std::transform(folder.begin(), folder.end(), folder.begin(), [&](char c) { return char(change(c)); });
        return folder + "\\" + file;
    };
    EXPECT_EQ(testsupport::Child("sales", {cased(::toupper, "MEM.SQLITE"), "3"}).wait(), 3);
    EXPECT_EQ(testsupport::Child("sales", {cased(::tolower, "Mem.Sqlite"), "2"}).wait(), 2);
    sellCoupon();
    EXPECT_EQ(coo(), first + 6);
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    EXPECT_TRUE(memory::Store::open(cased(::toupper, "mem.SQLITE"), ecf::factoryState(), memory::Sync::Full,
                                    refusal, why))
        << why;
}
#endif

} // namespace
} // namespace emutest
