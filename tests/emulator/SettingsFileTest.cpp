// Tolvo.ini missing, unreadable or saved with a byte-order mark: missing gives the defaults,
// unreadable is an answer (-4 with the file and the reason), never a crash nor another memory.
#include "tests/emulator/Printer.h"
#include "tests/support/EnvGuard.h"

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace emutest {
namespace {

namespace fs = std::filesystem;

using SettingsFileTest = PrinterTest;

TEST_F(SettingsFileTest, UnreadableIniIsAnAnswerAtOpeningAndAtEveryCommand) {
    sellCoupon();
    // A folder where the file should be: it opens but cannot be read.
    const std::string ini = dir.read("Tolvo.ini");
    fs::remove("Tolvo.ini");
    fs::create_directory("Tolvo.ini");
    int32_t ack = 0, st1 = 0, st2 = 0;
    EXPECT_EQ(Tolvo_LeituraX(), -4);
    EXPECT_EQ(errorCode(), 93);
    EXPECT_NE(errorText().find((fs::path(dir.path()) / "Tolvo.ini").string()), std::string::npos)
        << errorText();
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), -4);
    EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2), 0);
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    EXPECT_EQ(Tolvo_AbrePortaSerial(), -4);
    EXPECT_EQ(errorCode(), 93);
    EXPECT_NE(errorText().find("Tolvo.ini"), std::string::npos) << errorText();
    // Readable again: the same printer as before, nothing else was made.
    fs::remove("Tolvo.ini");
    dir.write("Tolvo.ini", ini);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    EXPECT_EQ(number(Tolvo_NumeroCupom, 6), 1);
}

#ifndef _WIN32
// Without the right to read it (an ordinary user; the superuser reads anything) the file is
// not taken as missing: no new memory is made in the user's folder.
TEST_F(SettingsFileTest, IniWithoutReadPermissionIsNotAMissingOne) {
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod("Tolvo.ini", 0200), 0);
    Opening o;
    {
        const testsupport::EnvGuard home("HOME", (dir.path() + "/casa").c_str()),
            xdg("XDG_DATA_HOME", nullptr);
        o = openPort(true);
    }
    EXPECT_EQ(o.result, -4) << o.text;
    EXPECT_EQ(o.code, 93);
    EXPECT_NE(o.text.find("Tolvo.ini"), std::string::npos) << o.text;
    EXPECT_FALSE(fs::exists("casa")) << "a new memory was made in the user's folder";
    chmod("Tolvo.ini", 0644);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}
#endif

// Saved with a UTF-8 byte-order mark (as some editors do): its first section still counts.
TEST_F(SettingsFileTest, IniWithAByteOrderMarkKeepsItsFirstSection) {
    sellCoupon();
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    dir.write("Tolvo.ini", "\xEF\xBB\xBF[Emulador]\r\nMemoria=mem.sqlite\r\nPoucoPapel=1\r\n");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    // The switch of the first section holds too: answers come with the paper-low warning.
    EXPECT_EQ(std::stoll(query(Tolvo_NumeroCupom, 6, -27)), 1) << "another memory was opened";
}

// Notepad's "Unicode" (UTF-16 with its mark, little or big endian) is read as its text: the
// same printer, its switches too.
TEST_F(SettingsFileTest, Utf16IniIsReadAsItsText) {
    sellCoupon();
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big endian" : "little endian");
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : std::string("[Emulador]\r\nMemoria=mem.sqlite\r\nPoucoPapel=1\r\n"))
            bytes += big ? std::string{'\0', c} : std::string{c, '\0'};
        dir.write("Tolvo.ini", bytes);
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
        EXPECT_EQ(std::stoll(query(Tolvo_NumeroCupom, 6, -27)), 1) << "another memory was opened";
    }
}

#ifndef _WIN32
// A link to a missing file is not a missing ini (which would open the user's default printer):
// it cannot be read, and the answer names it.
TEST_F(SettingsFileTest, IniLinkToNothingIsUnreadable) {
    sellCoupon();
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    const std::string ini = dir.read("Tolvo.ini");
    fs::remove("Tolvo.ini");
    fs::create_symlink("sumiu.ini", "Tolvo.ini");
    int32_t opened, code, asked;
    std::string text;
    {
        const testsupport::EnvGuard home("HOME", (dir.path() + "/casa").c_str()),
            xdg("XDG_DATA_HOME", nullptr);
        opened = Tolvo_AbrePortaSerial();
        code = errorCode();
        text = errorText();
        asked = Tolvo_LeituraX();
    }
    EXPECT_EQ(opened, -4) << text;
    EXPECT_EQ(code, 93);
    EXPECT_NE(text.find("Tolvo.ini"), std::string::npos) << text;
    EXPECT_NE(asked, 1);
    EXPECT_FALSE(fs::exists("casa")) << "a new memory was made in the user's folder";
    fs::remove("Tolvo.ini");
    dir.write("Tolvo.ini", ini);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    EXPECT_EQ(number(Tolvo_NumeroCupom, 6), 1);
}
#endif

} // namespace
} // namespace emutest
