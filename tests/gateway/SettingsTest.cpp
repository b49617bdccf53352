#include "base/IniProfile.h"
#include "gateway/ResultCheck.h"
#include "gateway/TolvoIni.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

using namespace gateway;

namespace {

TEST(SettingsTest, SharedTextsAndDefaults) {
    testsupport::TempDir dir;
    EXPECT_EQ(SecaoSistema, "Sistema");
    EXPECT_EQ(MsgSucesso, "Opera\xE7\xE3o executada com Sucesso!");
    EXPECT_EQ(MsgFalha, "Falha na execu\xE7\xE3o da opera\xE7\xE3o!");
    EXPECT_EQ(TTolvoIni().GetPathRFD(), dir.path()) << "no file: the current directory";
    EXPECT_EQ(readSintegraPath(), "c:\\") << "no file beside the executable";
}

TEST(SettingsTest, PathRfdAsStored) {
    testsupport::TempDir dir;
    const struct {
        const char *file;
        const char *expected;
    } cases[] = {
        {"[Sistema]\r\nPathRFD=c:\\rfd\\\r\n", "c:\\rfd\\"}, // trailing backslash kept
        {"[sistema]\nPATHRFD = /tmp/rfd \n", "/tmp/rfd"},    // names ignore case
        {"[Sistema]\nPathRFD=\n", ""},                       // present but empty: empty
        {"[Sistema]\nPathRFD=a\nPathRFD=b\n", "a"},          // first match wins
        {"[Outra]\nPathRFD=x\n[Sistema]\nPath=y\n", nullptr},
    };
    for (const auto &c : cases) {
        dir.write("Tolvo.ini", c.file);
        EXPECT_EQ(TTolvoIni().GetPathRFD(), c.expected ? c.expected : dir.path()) << c.file;
    }
}

TEST(SettingsTest, IniReadMissingCases) {
    testsupport::TempDir dir;
    EXPECT_FALSE(base::iniRead("nothing.ini", "Sistema", "Path"));
    dir.write("a.ini", "; comment\n[Sistema]\nPorta=COM1\n");
    EXPECT_EQ(base::iniRead("a.ini", "SISTEMA", "porta").value_or("?"), "COM1");
    EXPECT_FALSE(base::iniRead("a.ini", "Sistema", "Path"));
    EXPECT_EQ(base::iniReadString("a.ini", "Emulador", "Porta", "def"), "def");
}

// As the profile functions: one pair of matching quotes around a value goes, no more; quotes
// inside or unmatched stay. The library reads its memory's name the same way.
TEST(SettingsTest, OnePairOfSurroundingQuotesDropped) {
    testsupport::TempDir dir;
    const struct {
        const char *value;
        const char *expected;
    } cases[] = {
        {"\"c:\\rfd\\\"", "c:\\rfd\\"},
        {"'/tmp/a b'", "/tmp/a b"},
        {" \"x\" ", "x"},
        {"\"\"x\"\"", "\"x\""}, // only one pair
        {"\"\"", ""},
        {"\"x'", "\"x'"},           // not a pair
        {"\"", "\""},               // a lone quote
        {"a \"b\" c", "a \"b\" c"}, // inside
    };
    for (const auto &c : cases) {
        dir.write("Tolvo.ini", std::string("[Sistema]\nPathRFD=") + c.value + "\n");
        EXPECT_EQ(TTolvoIni().GetPathRFD(), c.expected) << c.value;
        EXPECT_EQ(base::iniValue(std::string("[Emulador]\nMemoria=") + c.value, "Emulador", "Memoria"),
                  c.expected)
            << c.value;
    }
}

// Saved as Notepad's "Unicode" (UTF-16 with its byte-order mark, either byte order): read as
// its text, in Windows-1252 as every other ini; a character Windows-1252 lacks (one beyond
// 16 bits too, a pair of surrogates) becomes one '?'.
TEST(SettingsTest, Utf16IniReadAsItsText) {
    testsupport::TempDir dir;
    const std::u16string text = u"[Sistema]\r\nPathRFD=c:\\relat\u00f3rios\\\u65e5\U0001F600\r\n";
    for (const bool big : {false, true}) {
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : text) {
            const char hi = char(c >> 8), lo = char(c & 0xFF);
            bytes += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        dir.write("Tolvo.ini", bytes);
        EXPECT_EQ(TTolvoIni().GetPathRFD(), "c:\\relat\xF3rios\\??") << (big ? "big" : "little") << " endian";
        const auto f = base::iniLoad("Tolvo.ini");
        EXPECT_EQ(f.state, base::IniFile::Read);
        EXPECT_EQ(f.text, "[Sistema]\r\nPathRFD=c:\\relat\xF3rios\\??\r\n");
    }
}

#ifndef _WIN32
// A link to nothing is a file that cannot be read, not a missing one: the defaults would be
// another printer's.
TEST(SettingsTest, LinkToNothingIsUnreadable) {
    testsupport::TempDir dir;
    std::filesystem::create_symlink("falta.ini", "Tolvo.ini");
    const auto f = base::iniLoad("Tolvo.ini");
    EXPECT_EQ(f.state, base::IniFile::Unreadable);
    EXPECT_EQ(f.errnum, ENOENT);
    EXPECT_EQ(base::iniLoad("nada.ini").state, base::IniFile::Missing);
}
#endif

} // namespace
