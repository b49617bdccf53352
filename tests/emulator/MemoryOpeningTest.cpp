// Opening the memory: each reason a file cannot be the printer's memory has its own code, and
// the text names the file and the reason. A memory deleted or replaced while the port is open
// is never written to again through the old connection.
#include "base/Platform.h"
#include "emulator/memory/Store.h"
#include "tests/emulator/Printer.h"
#include "tests/support/Access.h"

#include <filesystem>
#include <sqlite3.h>

namespace emutest {
namespace {

namespace fs = std::filesystem;

class MemoryOpeningTest : public PrinterTest {
protected:
    struct Case {
        const char *what;
        std::string memory; // Memoria=, relative to the test's folder
        std::function<void()> prepare;
        bool asUser;
        int32_t code;
        const char *fixed, *reason;
    };

    // A memory with a day and a coupon in it, its port closed; its bytes.
    std::string closedMemory() {
        sellCoupon();
        closeDay();
        sellCoupon();
        EXPECT_EQ(Tolvo_FechaPortaSerial(), 1);
        const std::string mem = dir.read("mem.sqlite");
        EXPECT_GT(mem.size(), 8192u);
        return mem;
    }

    // A memory of these bytes in a folder, each with its mode (a mode without the right to
    // write is the read-only mark on Windows).
    void memoryIn(const std::string &folder, int folderMode, const std::string &content, int fileMode) {
        fs::create_directories(folder);
        dir.write(folder + "/mem.sqlite", content);
        std::error_code ec;
        fs::permissions(folder + "/mem.sqlite", fs::perms(fileMode), ec);
        fs::permissions(folder, fs::perms(folderMode), ec);
    }

    // Every refusal leaves the file as it was and nothing beside it.
    void expectRefusals(const std::vector<Case> &cases) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            c.prepare();
            dir.write("Tolvo.ini", "[Emulador]\nMemoria=" + c.memory + "\n");
            // As the library names it: absolute, in the system's own separators.
            const std::string file = platform::utf8(fs::absolute(platform::fsPath(c.memory)));
            const std::string before = dir.read(c.memory);
            const Opening o = openPort(c.asUser);
            EXPECT_EQ(o.result, -5);
            EXPECT_EQ(o.code, c.code);
            // The file named within the text's bound: its start and its name, the middle elided.
            const std::string head = std::string(c.fixed) + " (", tail = std::string(": ") + c.reason + ")";
            EXPECT_LE(o.text.size(), 99u) << o.text;
            ASSERT_GT(o.text.size(), head.size() + tail.size()) << o.text;
            EXPECT_EQ(o.text.substr(0, head.size()), head);
            EXPECT_EQ(o.text.substr(o.text.size() - tail.size()), tail);
            const std::string shown = o.text.substr(head.size(), o.text.size() - head.size() - tail.size());
            const size_t dots = shown.find('\x85');
            if (dots == std::string::npos) {
                EXPECT_EQ(shown, file);
            } else {
                EXPECT_EQ(file.substr(0, dots), shown.substr(0, dots));
                EXPECT_EQ(file.substr(file.size() - (shown.size() - dots - 1)), shown.substr(dots + 1));
                EXPECT_NE(shown.find("mem.sqlite"), std::string::npos) << shown;
            }
            EXPECT_TRUE(dir.read(c.memory) == before) << "the refused file was changed";
            for (const char *end : {"-wal", "-shm", "-journal"}) {
                std::error_code ec;
                EXPECT_FALSE(fs::exists(file + end, ec)) << end;
            }
        }
    }
};

TEST_F(MemoryOpeningTest, EachReasonHasItsCodeAndTheTextNamesFileAndReason) {
    const std::string mem = closedMemory();
    // An ordinary user must reach the test's folder and its Tolvo.ini.
    fs::permissions(dir.path(), fs::perms(0755));
    // Past SQLite's longest name, which is longer on Windows.
    const std::string tooLong(300, 'x'), deep = [] {
        const size_t longest = size_t(sqlite3_vfs_find(nullptr)->mxPathname);
        std::string d;
        for (int i = 0; i < 80 || d.size() <= longest; ++i)
            d += "pasta" + std::to_string(i) + "/";
        return d;
    }();
    std::vector<Case> cases = {
        {"truncated to half", "meia/mem.sqlite",
         [&] { memoryIn("meia", 0755, mem.substr(0, mem.size() / 2), 0644); }, false, 67,
         "Mem\xf3ria danificada: n\xe3o ser\xe1 reinicializada", "truncada ou danificada"},
        {"not a database", "texto/mem.sqlite",
         [&] { memoryIn("texto", 0755, std::string(4000, 'x') + "\n", 0644); }, false, 67,
         "Mem\xf3ria danificada: n\xe3o ser\xe1 reinicializada", "n\xe3o \xe9 um banco de dados"},
        {"a name longer than the system takes", tooLong + "/mem.sqlite", [] {}, false, 90,
         "Mem\xf3ria inacess\xedvel", "caminho longo demais"},
        {"a path longer than SQLite takes", deep + "mem.sqlite", [] {}, false, 90,
         "Mem\xf3ria inacess\xedvel", "caminho longo demais"},
    };
    // An ordinary user on POSIX (the superuser writes anything); the read-only mark on Windows,
    // unless it does not hold there either (wine run by the superuser).
    if (!platform::kWindows || testsupport::readOnlyHolds())
        cases.push_back({"a read-only file", "arquivo/mem.sqlite",
                         [&] { memoryIn("arquivo", 0777, mem, 0444); }, true, 69,
                         "Mem\xf3ria somente para leitura", "arquivo sem permiss\xe3o de escrita"});
    expectRefusals(cases);
    for (const std::string &made : {tooLong, std::string("pasta0")}) {
        std::error_code ec;
        EXPECT_FALSE(fs::exists(made, ec)) << "a folder was made for a name that cannot be";
    }
    std::error_code ec;
    fs::permissions("arquivo/mem.sqlite", fs::perms::owner_read | fs::perms::owner_write, ec);
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1); // the test's own memory for TearDown
}

#ifndef _WIN32
// The folder's mode keeps an ordinary user from writing there or from reaching the file.
TEST_F(MemoryOpeningTest, FolderModesAnOrdinaryUserLacksHaveTheirCodes) {
    const std::string mem = closedMemory();
    // An ordinary user must reach the test's folder and its Tolvo.ini.
    fs::permissions(dir.path(), fs::perms(0755));
    expectRefusals({
        {"a read-only folder", "pasta/mem.sqlite", [&] { memoryIn("pasta", 0555, mem, 0666); }, true, 69,
         "Mem\xf3ria somente para leitura", "pasta sem permiss\xe3o de escrita"},
        {"a new memory in a read-only folder", "vazia/mem.sqlite",
         [&] {
             fs::create_directories("vazia");
             fs::permissions("vazia", fs::perms(0555));
         },
         true, 69, "Mem\xf3ria somente para leitura", "pasta sem permiss\xe3o de escrita"},
        {"a folder without rights", "fechada/mem.sqlite", [&] { memoryIn("fechada", 0, mem, 0666); }, true,
         90, "Mem\xf3ria inacess\xedvel", "sem acesso \xe0 pasta ou ao arquivo"},
    });
    for (const char *folder : {"pasta", "vazia", "fechada"})
        fs::permissions(folder, fs::perms(0755));
    settings("");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1); // the test's own memory for TearDown
}
#endif

// A memory from before the files were tightened, holding the key and readable by others
// (journals too), is its owner's alone once a program opens it.
TEST_F(MemoryOpeningTest, OldMemoryHoldingTheKeyIsMadeOwnerOnlyOnOpening) {
    sellCoupon();
    closeDay();
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorText(); // the key lands in the memory
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    const std::string mem = dir.path() + "/mem.sqlite";
    // Another program keeps the journals in place while the modes are loosened.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(mem.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM tape", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char *end : {"", "-wal", "-shm"}) {
        ASSERT_TRUE(testsupport::openToOthers(mem + end)) << end;
        ASSERT_FALSE(testsupport::ownerOnly(mem + end)) << end;
    }
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    for (const char *end : {"", "-wal", "-shm"})
        EXPECT_TRUE(testsupport::ownerOnly(mem + end)) << end << ": " << testsupport::access(mem + end);
    sqlite3_close(other);
}

#ifndef _WIN32
// The file at the memory's name deleted, or another put in its place, while the port is open:
// every command is refused with its own code and nothing is written anywhere; the next
// opening follows the usual rules for what is now at that name.
TEST_F(MemoryOpeningTest, MemoryDeletedOrReplacedWhileOpenIsNeverWritten) {
    const std::string mem = dir.path() + "/mem.sqlite";
    const struct {
        const char *what;
        std::function<void()> damage;
        int32_t reopened; // what the next opening answers
        int32_t code;
    } cases[] = {
        {"deleted", [&] { fs::remove(mem); }, 1, 0},
        {"replaced by other bytes",
         [&] {
             dir.write("lixo", std::string(8192, 'z'));
             fs::rename("lixo", mem);
         },
         -5, 67},
        {"replaced by another printer's memory",
         [&] {
             memory::Refusal refusal;
             std::string why;
             ASSERT_TRUE(memory::Store::open(dir.path() + "/outra.sqlite", ecf::factoryState(),
                                             memory::Sync::Full, refusal, why))
                 << why;
             fs::rename("outra.sqlite", mem);
         },
         1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        for (const char *end : {"", "-wal", "-shm"})
            fs::remove(mem + end);
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
        sellCoupon();
        sellCoupon();
        c.damage();
        const bool there = fs::exists(mem);
        const std::string before = dir.read("mem.sqlite");
        EXPECT_EQ(Tolvo_LeituraX(), 0);
        EXPECT_EQ(errorCode(), 91);
        EXPECT_EQ(errorText(), "Mem\xf3ria da impressora apagada ou substitu\xed"
                               "da: abra a porta novamente");
        EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0);
        EXPECT_EQ(errorCode(), 91);
        std::string coo(TOLVO_LEN_NUMERO_CUPOM, ' ');
        EXPECT_EQ(Tolvo_NumeroCupom(coo.data()), 0);
        int32_t ack = 0, st1 = 0, st2 = 0;
        EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2), 0);
        EXPECT_EQ(fs::exists(mem), there);
        EXPECT_TRUE(dir.read("mem.sqlite") == before) << "the file now at the name was written";
        EXPECT_EQ(Tolvo_AbrePortaSerial(), c.reopened);
        if (c.reopened == 1) {
            EXPECT_EQ(number(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), 0); // what is there now
            sellCoupon();
        } else {
            EXPECT_EQ(errorCode(), c.code);
        }
    }
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    for (const char *end : {"", "-wal", "-shm"})
        fs::remove(mem + end);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

#else
// Windows deletes no file that is open, nor puts another in its place: the memory of an open
// port stays where it is, and the printer goes on on it, before and after a restart.
TEST_F(MemoryOpeningTest, OpenMemoryCannotBeDeletedOrReplaced) {
    const std::string mem = dir.path() + "/mem.sqlite";
    sellCoupon();
    const int64_t coo = number(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM);
    dir.write("lixo", std::string(8192, 'z'));
    std::error_code ec;
    EXPECT_FALSE(fs::remove(mem, ec));
    EXPECT_TRUE(ec) << "an open memory was deleted";
    ec.clear();
    fs::rename("lixo", mem, ec);
    EXPECT_TRUE(ec) << "an open memory was replaced";
    EXPECT_FALSE(platform::replace(dir.path() + "/lixo", mem));
    EXPECT_TRUE(fs::exists("lixo"));
    EXPECT_EQ(Tolvo_LeituraX(), 1) << errorText();
    sellCoupon();
    reopen();
    EXPECT_EQ(number(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), coo + 2); // the reading and the coupon
}
#endif

} // namespace
} // namespace emutest
