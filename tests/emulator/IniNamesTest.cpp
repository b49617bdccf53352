// Names with accents, as a point-of-sale program builds them from its folders ("C:\PDV\Saída\…")
// and as Tolvo.ini holds them (Windows-1252, or UTF-8 where an editor saved it so): the files and
// the memory are made under the names the user sees. A relative Memoria starts at its ini's
// folder, wherever the program runs.
#include "base/ExeDir.h"
#include "base/Platform.h"
#include "emulator/memory/Settings.h"
#include "tests/emulator/Printer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace emutest {
namespace {

namespace fs = std::filesystem;

using IniNamesTest = PrinterTest;

// A path of the test's folder by its UTF-8 name.
fs::path under(const testsupport::TempDir &dir, const std::string &utf8) {
    return platform::fsPath(dir.path()) / platform::fsPath(utf8);
}

// Every name in a folder, in UTF-8: a name the system mangled ("relat?rio") shows here.
std::vector<std::string> namesIn(const fs::path &folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec))
        names.push_back(platform::utf8(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// The tape, its text and the Sintegra file, all to a folder and names with accents given in
// Windows-1252 as a program passes them.
TEST_F(IniNamesTest, OutputFilesTakeTheirAccentedNames) {
    sellCoupon();
    ASSERT_TRUE(fs::create_directory(under(dir, "Saída")));
    ASSERT_EQ(Tolvo_DownloadMFD("Sa\xED"
                                "da\\relat\xF3rio.mfd",
                                "0", "", "", ""),
              1)
        << errorTextUtf8();
    ASSERT_EQ(Tolvo_FormatoDadosMFD("Sa\xED"
                                    "da\\relat\xF3rio.mfd",
                                    "Sa\xED"
                                    "da\\relat\xF3rio.txt",
                                    "0", "0", "", "", ""),
              1)
        << errorTextUtf8();
    std::string date(TOLVO_LEN_DATA, ' '), time(TOLVO_LEN_HORA, ' ');
    ASSERT_EQ(Tolvo_DataHoraImpressora(date.data(), time.data()), 1);
    ASSERT_EQ(Tolvo_RelatorioSintegraMFD(28,
                                         "Sa\xED"
                                         "da\\Sintegra A\xE7\xE3o.txt",
                                         date.substr(3, 2).c_str(), date.substr(6, 4).c_str(), "LOJA EXEMPLO",
                                         "Rua das Flores", "100", "", "Centro", "Vilamar", "01001000",
                                         "1133334444", "", "Fulano"),
              1)
        << errorTextUtf8();
    EXPECT_EQ(namesIn(under(dir, "Saída")),
              (std::vector<std::string>{"Sintegra Ação.txt", "relatório.mfd", "relatório.txt"}));
}

// The RFD files go to a PathRFD with accents, whichever way the ini was saved.
TEST_F(IniNamesTest, RfdFilesGoToAnAccentedPathRfd) {
    sellCoupon();
    closeDay();
    for (const std::string &folder : {std::string("RFD A\xE7\xE3o"), std::string("RFD Ação")}) {
        dir.write("Tolvo.ini", "[Sistema]\r\nPathRFD=" + folder + "\r\n[Emulador]\r\nMemoria=mem.sqlite\r\n" +
                                   "AjusteRelogio=" + std::to_string(clockShift) + "\r\n");
        ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorTextUtf8();
        // The signed file and the public key beside it, under the folder's own name only.
        EXPECT_EQ(namesIn(under(dir, "RFD Ação")).size(), 2u);
        std::vector<std::string> expected{"RFD Ação", "Tolvo.ini", "mem.sqlite", "mem.sqlite-shm",
                                          "mem.sqlite-wal"};
        if (platform::kWindows)
            expected.push_back("programa"); // the program's folder this test stands in for
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(platform::fsPath(dir.path())), expected);
    }
}

// A memory in a folder with accents, relative or absolute, in either encoding of the ini: the
// port opens it under the name the user sees.
TEST_F(IniNamesTest, MemoryInAnAccentedFolderOpens) {
    struct Case {
        const char *what;
        std::string memoria, utf8Path;
    };
    const std::string sep = platform::kWindows ? "\\" : "/";
    const Case cases[] = {
        {"relative, Windows-1252", "Dados A\xE7\xE3o\\ecf.sqlite", "Dados Ação/ecf.sqlite"},
        {"relative, UTF-8", "Dados Ação 2\\ecf.sqlite", "Dados Ação 2/ecf.sqlite"},
        {"absolute, Windows-1252", dir.path() + sep + "Automa\xE7\xE3o" + sep + "ecf.sqlite",
         "Automação/ecf.sqlite"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        dir.write("Tolvo.ini", "[Emulador]\r\nMemoria=" + c.memoria + "\r\n");
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorTextUtf8();
        EXPECT_TRUE(fs::is_regular_file(under(dir, c.utf8Path)));
        sellCoupon();
        // Closed and opened again, it is the same printer.
        const std::string before = serial();
        reopen();
        EXPECT_EQ(serial(), before);
    }
}

// A relative Memoria counts from the folder of the ini that names it, not from the folder the
// program runs in: the same printer for a shortcut started elsewhere or a service.
TEST(IniMemoryPathTest, RelativeMemoriaStartsAtTheInisFolder) {
    testsupport::TempDir dir;
    const fs::path pdv = platform::fsPath(dir.path()) / "pdv";
    fs::create_directories(pdv / "outra");
    const std::string ini = platform::utf8(pdv / "Tolvo.ini");
    struct Case {
        std::string memoria;
        fs::path expected;
    };
    const Case cases[] = {
        {"ecf.sqlite", pdv / "ecf.sqlite"},
        {"dados\\ecf.sqlite", pdv / "dados" / "ecf.sqlite"},
        {"..\\ecf.sqlite", platform::fsPath(dir.path()) / "ecf.sqlite"},
        {"Automa\xE7\xE3o\\ecf.sqlite", pdv / platform::fsPath("Automação") / "ecf.sqlite"},
    };
    // Run from another folder.
    fs::current_path(pdv / "outra");
    for (const Case &c : cases) {
        const std::string text = "[Emulador]\r\nMemoria=" + c.memoria + "\r\n";
        EXPECT_EQ(platform::fsPath(memory::memoryPathIn(text, ini)), c.expected.lexically_normal())
            << c.memoria;
    }
    // Absolute names stay as they are; no Memoria is the user's own printer.
    const std::string absolute = platform::utf8(platform::fsPath(dir.path()) / "x.sqlite");
    EXPECT_EQ(memory::memoryPathIn("[Emulador]\r\nMemoria=" + absolute + "\r\n", ini), absolute);
    EXPECT_EQ(platform::fsPath(memory::memoryPathIn("", ini)).filename(), "ecf.sqlite");
}

#ifdef _WIN32
// On Windows the Tolvo.ini beside the program is the one read, wherever the program runs: its
// relative Memoria is the program's folder's, not the working folder's.
TEST(IniMemoryPathTest, IniBesideTheProgramNamesAMemoryBesideIt) {
    testsupport::TempDir work;
    const fs::path program = platform::fsPath(base::binaryDir());
    const std::string folder = "memoria-" + fs::path(work.path()).filename().string();
    const fs::path ini = program / "Tolvo.ini";
    ASSERT_FALSE(fs::exists(ini)) << "a Tolvo.ini is already beside the test program";
    struct Cleanup {
        fs::path ini, folder;
        ~Cleanup() {
            std::error_code ec;
            fs::remove(ini, ec);
            fs::remove_all(folder, ec);
        }
    } cleanup{ini, program / folder};
    std::ofstream(ini, std::ios::binary) << "[Emulador]\r\nMemoria=" << folder << "\\ecf.sqlite\r\n";
    const int32_t opened = Tolvo_AbrePortaSerial();
    Tolvo_FechaPortaSerial();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(fs::is_regular_file(program / folder / "ecf.sqlite"));
    EXPECT_FALSE(fs::exists(platform::fsPath(work.path()) / folder));
}
#endif

} // namespace
} // namespace emutest
