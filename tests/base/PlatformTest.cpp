// The port layer, as the printer relies on it; built and run on each side (Linux natively,
// Windows under wine).
#include "base/Platform.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::File;
using platform::Kind;

// The tests mix relative std::filesystem calls with here(), so both name the same file only
// because the current folder is the temporary one; fsPath keeps non-ASCII names intact on the way
// to the full UTF-8 path.
std::string here(const std::string &name) {
    return platform::utf8(fs::current_path() / platform::fsPath(name));
}

TEST(PlatformTest, InfoTellsKindsSizesAndOneIdentityUnderTwoNames) {
    testsupport::TempDir dir;
    dir.write("a.txt", "12345");
    fs::create_directory("folder");
    fs::create_hard_link("a.txt", "b.txt");

    // errno is cleared first so the check proves that info itself left ENOENT; a missing parent
    // folder and an empty name also read as Missing.
    errno = 0;
    EXPECT_EQ(platform::info(here("none.txt")).kind, Kind::Missing);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(platform::info(here("folder/none/x")).kind, Kind::Missing);
    EXPECT_EQ(platform::info("").kind, Kind::Missing);

    const platform::FileInfo a = platform::info(here("a.txt")), b = platform::info(here("b.txt"));
    EXPECT_EQ(a.kind, Kind::Regular);
    EXPECT_EQ(a.size, 5u);
    EXPECT_EQ(a.id, b.id) << "a hard link is the same file";
    EXPECT_FALSE(a.id == platform::info(here("folder")).id);
    EXPECT_EQ(platform::info(here("folder")).kind, Kind::Folder);
    EXPECT_GT(a.mtimeNs, 0);

    // The cheap look gives the same kind, size and times.
    const platform::FileInfo glanced = platform::glance(here("a.txt"));
    EXPECT_EQ(glanced.kind, Kind::Regular);
    EXPECT_EQ(glanced.size, 5u);
    EXPECT_EQ(glanced.mtimeNs, a.mtimeNs);
    EXPECT_EQ(platform::glance(here("folder")).kind, Kind::Folder);
    EXPECT_EQ(platform::glance(here("none.txt")).kind, Kind::Missing);

    // Opened through the second link, the file reports the identity that info gave for the first,
    // wrapped in an optional.
    File open = File::open(here("b.txt"), File::Mode::Read);
    ASSERT_TRUE(open.isOpen());
    EXPECT_EQ(open.id(), std::optional(a.id));
}

// createUnique rewrites the XXXXXX tail of the string it is given in place, so two calls from the
// same template end with two different names, neither still holding the placeholder.
TEST(PlatformTest, UniqueFilesTakeNewNamesAndNonAsciiNamesRoundTrip) {
    testsupport::TempDir dir;
    std::string first = here(".Relatório ção.XXXXXX"), second = first;
    File one = File::createUnique(first), two = File::createUnique(second);
    ASSERT_TRUE(one.isOpen());
    ASSERT_TRUE(two.isOpen());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("XXXXXX"), std::string::npos);
    ASSERT_TRUE(one.write("abc", 3));
    ASSERT_TRUE(one.sync());
    ASSERT_TRUE(one.close());
    EXPECT_EQ(platform::info(first).size, 3u);
    EXPECT_TRUE(fs::exists(platform::fsPath(first))) << "the UTF-8 name is the file's real name";
    // On POSIX a unique file is readable and writable by its owner only.
    if (!platform::kWindows) {
        EXPECT_EQ(fs::status(platform::fsPath(second)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }

    // openStdio takes the same UTF-8 name and reads back the three bytes written and synced
    // through File.
    std::FILE *f = platform::openStdio(first, "rb");
    ASSERT_NE(f, nullptr);
    char buf[4] = {};
    EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(buf, "abc");
}

TEST(PlatformTest, RangeLocksBelongToEachOpenFile) {
    testsupport::TempDir dir;
    dir.write("m", "memory");
    const std::string m = here("m");
    // The locked bytes sit far past the six-byte content, so a lock there marks the file without
    // covering its data.
    constexpr int64_t kMark = 0x60000000;
    File a = File::open(m, File::Mode::Read), b = File::open(m, File::Mode::ReadWrite);
    ASSERT_TRUE(a.isOpen() && b.isOpen());
    // a and b both hold the byte at kMark+7; the ranges kMark to kMark+6 and kMark+8 to kMark+1007
    // miss it, while kMark to kMark+999 covers it, so only the last counts as locked elsewhere for
    // b.
    ASSERT_TRUE(a.lockShared(kMark + 7, 1));
    EXPECT_TRUE(b.lockShared(kMark + 7, 1)) << "shared marks share";
    EXPECT_FALSE(b.lockedElsewhere(kMark, 7));
    EXPECT_FALSE(b.lockedElsewhere(kMark + 8, 1000));
    EXPECT_TRUE(b.lockedElsewhere(kMark, 1000));
    errno = 0;
    // The exclusive range of 1 MiB from kMark covers a's byte, so it fails; the error may come
    // back as either EAGAIN or EACCES.
    EXPECT_FALSE(b.lockExclusive(kMark, 1 << 20)) << "a's mark is in the range";
    EXPECT_TRUE(errno == EAGAIN || errno == EACCES) << errno;
    a.close();
    File c = File::open(m, File::Mode::ReadWrite); // a write lock needs a file open for writing
    EXPECT_FALSE(c.lockedElsewhere(kMark, 7));
    // Closing a dropped only a's mark; b's mark on the same byte stays, although one process
    // opened both files.
    EXPECT_TRUE(c.lockedElsewhere(kMark + 7, 1)) << "b's own mark is still there";
    b.close();
    EXPECT_TRUE(c.lockExclusive(kMark, 1 << 20)) << "every mark went with its file";
}

// replace moves a file over an existing target and the source name disappears; moveNoReplace
// refuses an existing target with EEXIST and leaves both files as they were; removing a missing
// file fails with ENOENT.
TEST(PlatformTest, ReplaceAndMoveNoReplace) {
    testsupport::TempDir dir;
    dir.write("new", "new");
    dir.write("old", "old");
    dir.write("other", "other");
    ASSERT_TRUE(platform::replace(here("new"), here("old")));
    EXPECT_EQ(dir.read("old"), "new");
    EXPECT_FALSE(fs::exists("new"));

    errno = 0;
    EXPECT_FALSE(platform::moveNoReplace(here("other"), here("old")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(dir.read("old"), "new") << "never over a file that is there";
    EXPECT_EQ(dir.read("other"), "other");
    ASSERT_TRUE(platform::moveNoReplace(here("other"), here("kept")));
    EXPECT_EQ(dir.read("kept"), "other");
    EXPECT_FALSE(fs::exists("other"));

    EXPECT_TRUE(platform::remove(here("kept")));
    errno = 0;
    EXPECT_FALSE(platform::remove(here("kept")));
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformTest, OnlyAnAbandonedTemporaryIsRemoved) {
    testsupport::TempDir dir;
    std::string live = here(".out.XXXXXX");
    File writer = File::createUnique(live);
    ASSERT_TRUE(writer.isOpen());
    // lockWhole marks the temporary as in use; removeIfAbandoned leaves it alone while that lock
    // is held and deletes it once the writer closes.
    ASSERT_TRUE(writer.lockWhole());
    platform::removeIfAbandoned(live);
    EXPECT_TRUE(fs::exists(platform::fsPath(live))) << "its writer is still at it";
    writer.close();
    platform::removeIfAbandoned(live);
    EXPECT_FALSE(fs::exists(platform::fsPath(live)));
}

TEST(PlatformTest, AccessChecks) {
    testsupport::TempDir dir;
    dir.write("f", "x");
    using platform::Access;
    EXPECT_TRUE(platform::canAccess(here("f"), Access::Exists));
    EXPECT_TRUE(platform::canAccess(here("f"), Access::Read));
    EXPECT_TRUE(platform::canAccess(here("f"), Access::Write));
    EXPECT_TRUE(platform::canAccess(dir.path(), Access::Enter));
    EXPECT_TRUE(platform::canAccess(dir.path(), Access::Write));
    EXPECT_FALSE(platform::canAccess(here("g"), Access::Exists));
    EXPECT_FALSE(platform::canAccess(here("g"), Access::Read));
    fs::permissions("f", fs::perms::owner_read, fs::perm_options::replace); // read-only on both sides
    // Only root writes over that on POSIX; on Windows the read-only mark is the answer.
    const bool stillWritable = !platform::kWindows && std::ofstream("f", std::ios::app).good();
    // Write access must agree with what actually happens when the file is opened for append.
    EXPECT_EQ(platform::canAccess(here("f"), Access::Write), stillWritable);
    fs::permissions("f", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

// sameName and nameKey follow the file system: names must match exactly on POSIX and match
// ignoring case on Windows, accented letters included, and nameKey gives equal keys for a pair
// exactly when sameName would accept it.
TEST(PlatformTest, NamesComparedAsTheFileSystemTakesThem) {
    EXPECT_TRUE(platform::sameName("pasta/mem.sqlite-wal", "pasta/mem.sqlite-wal"));
    EXPECT_FALSE(platform::sameName("pasta/mem.sqlite", "pasta/mem.sqlite-wal"));
    // Windows takes a name in any case, accented letters too (ó, Ó).
    EXPECT_EQ(platform::sameName("pasta/mem.sqlite-journal", "PASTA/Mem.SQLITE-journal"), platform::kWindows);
    EXPECT_EQ(platform::sameName("relat\xc3\xb3rio.txt", "RELAT\xc3\x93RIO.TXT"), platform::kWindows);
    // The key a name is hashed by: one for names the system takes as one, and only for them.
    for (const auto &[a, b] :
         {std::pair<std::string, std::string>{"C:\\PDV\\ecf.sqlite", "c:\\pdv\\ECF.SQLITE"},
          {"pasta/relat\xc3\xb3rio.txt", "PASTA/RELAT\xc3\x93RIO.TXT"}})
        EXPECT_EQ(platform::nameKey(a) == platform::nameKey(b), platform::kWindows) << a;
    EXPECT_NE(platform::nameKey("pasta/mem.sqlite"), platform::nameKey("pasta/mem.sqlite-wal"));

    // The length limit applies to each path part: 255 characters pass and 256 fail, while a
    // 291-character path made of two parts that are each short enough is accepted.
    EXPECT_FALSE(platform::nameTooLong("pasta/" + std::string(255, 'x') + "/mem.sqlite"));
    EXPECT_TRUE(platform::nameTooLong("pasta/" + std::string(256, 'x') + "/mem.sqlite"));
    EXPECT_FALSE(platform::nameTooLong(std::string(40, 'p') + "/" + std::string(250, 'q')))
        << "each part alone";
}

// fromUtc and toUtc convert between calendar fields and seconds since 1970 UTC, on both sides of
// that point and past the range of a signed 32-bit second count.
TEST(PlatformTest, CalendarSecondsBothWays) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t seconds;
    };
    // The leap-day case: 10957 days up to 2000 plus 59 days of January and February, times 86400,
    // plus 43200 seconds for noon gives 951825600; 2147483648 is 2^31, one past the largest signed
    // 32-bit value.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},
        {1969, 12, 31, 23, 59, 59, -1},
        {2000, 2, 29, 12, 0, 0, 951825600},
        {2026, 12, 14, 21, 30, 5, 1797283805},
        {2038, 1, 19, 3, 14, 8, 2147483648},
        {2100, 3, 1, 0, 0, 0, 4107542400},
        {1900, 1, 1, 0, 0, 0, -2208988800},
    };
    for (const Case &c : cases) {
        std::tm tm{};
        tm.tm_year = c.year - 1900, tm.tm_mon = c.month - 1, tm.tm_mday = c.day;
        tm.tm_hour = c.hour, tm.tm_min = c.minute, tm.tm_sec = c.second;
        EXPECT_EQ(platform::fromUtc(tm), c.seconds) << c.year;
        const std::tm back = platform::toUtc(c.seconds);
        EXPECT_EQ(back.tm_year + 1900, c.year);
        EXPECT_EQ(back.tm_mon + 1, c.month);
        EXPECT_EQ(back.tm_mday, c.day);
        EXPECT_EQ(back.tm_hour * 3600 + back.tm_min * 60 + back.tm_sec,
                  c.hour * 3600 + c.minute * 60 + c.second);
    }
    // Fields past their range carry over, as the clock's arithmetic relies on.
    std::tm over{};
    // Month 11 is December, and day 32 rolls into January 1 of the next year; hour 24 adds one
    // more day, giving January 2.
    over.tm_year = 2026 - 1900, over.tm_mon = 11, over.tm_mday = 32, over.tm_hour = 24;
    const std::tm carried = platform::toUtc(platform::fromUtc(over));
    EXPECT_EQ(carried.tm_year + 1900, 2027);
    EXPECT_EQ(carried.tm_mon, 0);
    EXPECT_EQ(carried.tm_mday, 2);
    EXPECT_EQ(platform::toUtc(0).tm_wday, 4) << "a Thursday";

    const int64_t now = platform::nowNs();
    // nowNs counts nanoseconds, so the floor is 1.7e9 seconds times 10^9, and toLocal takes the
    // whole seconds.
    EXPECT_GT(now, int64_t(1'700'000'000) * 1'000'000'000);
    const std::tm local = platform::toLocal(now / 1'000'000'000);
    EXPECT_GE(local.tm_year + 1900, 2023);
}

TEST(PlatformTest, ProgramAndUserFolders) {
    const std::string exe = platform::programFile();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(fs::exists(platform::fsPath(exe)));
    // The user data folder ends in the name given: as a backslash-prefixed part on Windows, and
    // lowercased after a slash on POSIX.
    const std::string data = platform::userDataFolder("Tolvo");
    if (platform::kWindows) {
        EXPECT_NE(data.find("\\Tolvo"), std::string::npos) << data;
    } else {
        EXPECT_EQ(data.substr(data.size() - 6), "/tolvo") << data;
    }
    // An unset variable reads as empty, and a library that cannot be loaded gives a null handle.
    EXPECT_EQ(platform::environment("DEMOZEL_SURELY_UNSET_VARIABLE"), "");
    EXPECT_EQ(platform::loadLibrary("surely-no-such-library-here"), nullptr);
}

} // namespace
