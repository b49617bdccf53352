// Drives every entry point of the printer with arbitrary texts and checks the books after
// every input. An input is a run of commands separated by 0xFF bytes; in each, the first
// byte picks the command and the rest splits at zero bytes into its arguments. Out-buffers
// are heap blocks of exactly the documented size, so the address sanitizer catches any
// write past them.
//
// The memory carries over from input to input, so short inputs reach deep states (open
// documents, days, a filling fiscal memory); it starts afresh every kInputsPerMemory
// inputs. Set TOLVO_FUZZ_FRESH=1 to start every input on a fresh memory, which replays a
// finding from its input alone.
//
// After every command no memory fault may appear (the printer refuses a command whose
// books do not balance as one), and the memory and its journals must still be the files the
// printer opened: file names handed to the printer include every name of the memory, which
// it must refuse; the error text of a command stays under 100 characters. After every input
// the memory, read as another program reads it, must load, pass every check of its values
// and balance: partial totalizers >= 0, venda bruta = partials + discounts + cancellations,
// every counter within its width, the day's and the grand total's values within the fields
// of the fiscal files.
//
// Long runs come to every memory: one command puts its counters a few documents before
// their end (they must wrap), and the clock moves forward by hours or days and back by hours
// (the printer must refuse to print before its last document, never fault).
//
// Nothing is ever written outside the target's scratch folder: other file names are kept
// inside it, and it stands for the program's folder, where the serial capture lands. The
// scratch folder is made under TOLVO_FUZZ_ROOT when it is set.
#include "base/DrivePath.h"
#include "base/ExeDir.h"
#include "emulator/include/tolvo.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Store.h"
#include "emulator/model/Limits.h"
#include "emulator/model/Validate.h"
#include "tests/emulator/fuzz/Fuzz.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {
namespace {

constexpr int kInputsPerMemory = 500;

namespace fs = std::filesystem;

const char *const kMemory = "fuzz.sqlite";
const char *const kJournals[] = {"", "-wal", "-shm"};

std::string scratch;
std::unique_ptr<memory::Store> watcher;
std::array<std::optional<memory::FileId>, 3> memoryFiles; // the memory and its journals, as opened
int64_t clockShift = 0;
bool freshEachInput = false;
int inputs = 0;

void removeScratch() {
    watcher.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

void settings() {
    std::ofstream("Tolvo.ini") << "[Emulador]\nMemoria=fuzz.sqlite\nSincronizar=0\nAjusteRelogio="
                               << clockShift << "\n";
}

[[noreturn]] void fail(const std::string &what) {
    std::fprintf(stderr, "books check failed: %s\n", what.c_str());
    std::abort();
}

// Every file the inputs left behind goes with the memory (the logs of libFuzzer's jobs stay).
void clearScratch() {
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(".", ec)) {
        const std::string name = e.path().filename().string();
        if (name != "Tolvo.ini" && !(name.rfind("fuzz-", 0) == 0 && e.path().extension() == ".log"))
            fs::remove_all(e.path(), ec);
    }
}

void freshPrinter() {
    Tolvo_FechaPortaSerial();
    watcher.reset();
    clearScratch();
    clockShift = 0;
    settings();
    if (const int32_t r = Tolvo_AbrePortaSerial(); r != 1) {
        int32_t code = 0;
        Out text(TOLVO_LEN_RETORNO_IMPRESSORA);
        Tolvo_RetornoImpressora(&code, text.data());
        fail("the port did not open on a fresh memory: " + std::to_string(r) + ", error " +
             std::to_string(code) + ": " + text.data());
    }
    memory::Refusal refusal;
    std::string why;
    watcher = memory::Store::open(kMemory, ecf::factoryState(), memory::Sync::Off, refusal, why);
    if (!watcher)
        fail("the watcher could not open the memory: " + why);
    // Other names of the memory, for the output names below.
    std::error_code ec;
    fs::create_directory("sub", ec);
    fs::create_symlink(kMemory, "mem-link", ec);
    fs::create_hard_link(kMemory, "mem-hard", ec);
    fs::create_symlink(std::string(kMemory) + "-wal", "wal-link", ec);
    for (size_t i = 0; i < memoryFiles.size(); ++i)
        memoryFiles[i] = memory::fileId(std::string(kMemory) + kJournals[i]);
}

} // namespace

// A file name for an output: one of the memory's names now and then (each must be refused),
// else the fuzzer's text, flattened into the scratch folder when it would lead out of it.
std::string target(const std::string &raw) {
    static const char *const memoryNames[] = {"fuzz.sqlite",
                                              "fuzz.sqlite-wal",
                                              "fuzz.sqlite-shm",
                                              "fuzz.sqlite-journal",
                                              "mem-link",
                                              "mem-hard",
                                              "wal-link",
                                              "c:\\fuzz.sqlite",
                                              "C:fuzz.sqlite-wal",
                                              "\\fuzz.sqlite-shm",
                                              "\\\\fuzz.sqlite",
                                              "sub\\..\\fuzz.sqlite",
                                              "./fuzz.sqlite-journal"};
    if (!raw.empty() && uint8_t(raw[0]) >= 0xF0)
        return memoryNames[size_t(uint8_t(raw[0]) - 0xF0) % std::size(memoryNames)];
    std::error_code ec;
    const fs::path where = fs::weakly_canonical(fs::absolute(base::drivePath(raw), ec), ec);
    const std::string w = where.string();
    if (raw.empty() || (!ec && w.rfind(scratch + "/", 0) == 0))
        return raw;
    std::string flat = raw;
    for (char &c : flat)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    return flat == "." || flat == ".." ? "_" : flat;
}

void moveClock(int64_t seconds) {
    clockShift += seconds;
    settings();
}

void nearTheWrap(int32_t before) {
    ecf::State s;
    std::vector<ecf::Item> items;
    std::string why;
    if (!watcher->begin(true) || !watcher->load(s, items, why))
        return watcher->rollback();
    ecf::Counters &c = s.c;
    for (int32_t *v : {&c.coo, &c.ccf, &c.gnf, &c.grg})
        *v = ecf::kMaxCounter - before;
    for (int32_t *v : {&c.cdc, &c.cfc, &c.nfc, &c.ccdc})
        *v = ecf::kMaxShortCounter - before;
    for (auto &r : s.reports)
        if (!r.name.empty())
            r.count = ecf::kMaxShortCounter - before;
    if (!watcher->commit(s, ecf::Effects{}, items, ecf::localNow(clockShift)))
        fail("the watcher could not write the counters: " + watcher->lastError());
}

void flipSwitch(const char *name, bool on) {
    watcher->setSwitch(name, on);
}

namespace {

// The memory and its journals are still the files the printer opened.
void checkMemoryFiles(int op) {
    for (size_t i = 0; i < memoryFiles.size(); ++i)
        if (memory::fileId(std::string(kMemory) + kJournals[i]) != memoryFiles[i])
            fail("the memory's file " + std::string(kMemory) + kJournals[i] + " changed after command " +
                 std::to_string(op));
    if (!watcher->stillAtPath())
        fail("the memory moved after command " + std::to_string(op));
}

void checkNoFault(int op) {
    int32_t code = 0;
    Out text(TOLVO_LEN_RETORNO_IMPRESSORA);
    Tolvo_RetornoImpressora(&code, text.data());
    if (code == 63 || code == 91)
        fail("memory fault (" + std::to_string(code) + ") after command " + std::to_string(op));
    // An opening's refusal names the memory's path, which may be long; every other text is short.
    if (op != 43 && std::strlen(text.data()) >= 100)
        fail("error text of 100 characters or more after command " + std::to_string(op));
}

void checkBooks(int op) {
    if (!watcher->changed())
        return;
    ecf::State s;
    std::vector<ecf::Item> items;
    std::string why;
    if (!watcher->snapshot(s, items, why))
        fail("memory unreadable after command " + std::to_string(op) + ": " + why);
    if (!ecf::booksBalance(s, why) || !ecf::withinFields(s, why))
        fail("books after command " + std::to_string(op) + ": " + why);
    // What the printer answers is what its memory holds: a command stores only the parts of the
    // working memory it changed, and a part it left out would show here.
    Out coo(TOLVO_LEN_NUMERO_CUPOM), gt(TOLVO_LEN_GRANDE_TOTAL), item(TOLVO_LEN_ULTIMO_ITEM);
    if (Tolvo_NumeroCupom(coo.data()) == 1 && Tolvo_GrandeTotal(gt.data()) == 1 &&
        Tolvo_UltimoItemVendido(item.data()) == 1 &&
        (std::strtoll(coo.data(), nullptr, 10) != s.c.coo || std::strtoll(gt.data(), nullptr, 10) != s.gt ||
         std::strtoll(item.data(), nullptr, 10) != s.lastItem % 10000))
        fail("the printer answers COO " + std::string(coo.data()) + ", GT " + gt.data() + ", item " +
             item.data() + " but its memory holds " + std::to_string(s.c.coo) + ", " + std::to_string(s.gt) +
             ", " + std::to_string(s.lastItem) + " after command " + std::to_string(op));
}

} // namespace
} // namespace fuzz

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // In memory when there is /dev/shm: the memory's file work costs less there.
    const char *root = std::getenv("TOLVO_FUZZ_ROOT");
    std::string folder = (root && *root                  ? std::string(root)
                          : fs::is_directory("/dev/shm") ? "/dev/shm"
                                                         : "/tmp") +
                         "/tolvo-fuzz-XXXXXX";
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0)
        std::abort();
    std::error_code ec;
    scratch = fs::canonical(folder, ec).string(); // as the names it is compared with
    // The folder the printer takes for its program's: the serial capture lands there.
    setenv(base::kProgramDirVariable, scratch.c_str(), 1);
    std::atexit(removeScratch);
    const char *fresh = std::getenv("TOLVO_FUZZ_FRESH");
    freshEachInput = fresh && *fresh == '1';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (freshEachInput || inputs++ % kInputsPerMemory == 0)
        freshPrinter();
    size_t at = 0;
    uint8_t last = 0;
    for (int commands = 0; at < size && commands < 64; ++commands) {
        const uint8_t op = data[at++];
        std::vector<std::string> a(9);
        size_t k = 0;
        for (; at < size && data[at] != 0xFF; ++at) {
            if (data[at] == 0)
                k = k + 1 < a.size() ? k + 1 : k;
            else
                a[k] += char(data[at]);
        }
        ++at; // the separator
        run(op, a);
        checkNoFault(op % 49);
        checkMemoryFiles(op % 49);
        last = op;
    }
    checkBooks(last % 49);
    return 0;
}
