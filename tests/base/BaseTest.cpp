/*
 * Checks the base helpers: cp1252 and UTF-8 conversion in both directions, mapping of drive-letter
 * and backslash paths onto the working folder, strict integer parsing that raises ConvertError,
 * and the running program's folder.
 */
#include "base/Convert.h"
#include "base/Cp1252.h"
#include "base/DrivePath.h"
#include "base/ExeDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Bytes 1 to 255 survive the round trip; characters cp1252 lacks become '?', and bytes that are
// not valid UTF-8 pass through unchanged.
TEST(Cp1252Test, RoundTripsEveryByte) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += char(c);
    EXPECT_EQ(base::utf8ToCp1252(base::cp1252ToUtf8(all)), all);
    EXPECT_EQ(base::cp1252ToUtf8("Opera\xE7\xE3o \x80"), "Operação €");
    EXPECT_EQ(base::utf8ToCp1252("Não “x” 日"), "N\xE3o \x93x\x94 ?");
    EXPECT_EQ(base::utf8ToCp1252("a\xE7z"), "a\xE7z") << "stray cp1252 bytes stay as they are";
}

// From the cases: a drive letter or a leading backslash becomes ./, backslashes turn into slashes,
// and runs of separators collapse to one.
TEST(DrivePathTest, DriveLetterAndDriveRootAreTheWorkingFolder) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"c:\\LeituraMFD.txt", "./LeituraMFD.txt"},
        {"C:\\rfd\\\\a.txt", "./rfd/a.txt"},
        {"c:\\", "./"},
        {"c:x.txt", "./x.txt"},
        {"/tmp//a\\b", "/tmp/a/b"},
        {"rel\\a.txt", "rel/a.txt"},
        // rooted on the current drive: the working folder too, never the file system's root
        {"\\Memorias.tdm", "./Memorias.tdm"},
        {"\\\\srv\\x.txt", "./srv/x.txt"},
        {"\\", "./"},
        {"\\/etc/x", "./etc/x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(base::drivePath(c.in), c.out) << c.in;
}

TEST(ConvertTest, StrToIntAcceptsLeadingBlanksOnly) {
    EXPECT_EQ(base::strToInt("  160"), 160);
    EXPECT_EQ(base::strToInt("-7"), -7);
    // Trailing blanks, letters, empty or blank input and a number too large for the result all
    // raise; the message quotes the input converted to UTF-8.
    for (const char *bad : {"", "  ", "4 ", "1a", "abc", "99999999999"})
        EXPECT_THROW(base::strToInt(bad), base::ConvertError) << bad;
    try {
        base::strToInt("x\xE7");
        ADD_FAILURE() << "a non-number must raise";
    } catch (const base::ConvertError &e) {
        EXPECT_STREQ(e.what(), "'xç' is not a valid integer value");
    }
}

TEST(ExeDirTest, IsTheFolderOfTheRunningProgram) {
    // Holds only when the test binary is named base_test.
    EXPECT_TRUE(std::filesystem::exists(base::exeDir() + "/base_test"));
}

} // namespace
