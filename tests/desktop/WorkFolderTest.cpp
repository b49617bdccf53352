/*
 * Tests how the desktop program prepares its per-user work folder and finds its own folder.
 * setUpWorkFolder copies the sample files into the work folder and never overwrites a copy that is
 * already there. On failure it returns false with the offending path in the error text.
 * enterWorkFolder also makes that folder the current directory and what base::exeDir reports.
 * Separate tests cover exeDir's use of the program-folder variable and how workFolder follows
 * XDG_DATA_HOME and HOME.
 */
#include "desktop/WorkFolder.h"

#include "base/ExeDir.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

using testsupport::EnvGuard;

// Each test gets a fresh temporary tree with a samples folder and a work folder path under a fake
// home. The work folder itself is not created here, so setUpWorkFolder must create it.
class WorkFolderTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // These initialisers read dir, which works only because dir is declared above them and so is
    // constructed first.
    std::string samples = dir.path() + "/share/demozel/samples";
    std::string folder = dir.path() + "/home/.local/share/demozel";
    std::string error;

    void SetUp() override {
        // A subfolder among the samples lets FirstUseCopiesTheSamples check that only plain files
        // are copied.
        fs::create_directories(samples + "/not-a-sample");
        // The samples use CRLF line ends, and the tests compare them byte for byte, so the copy
        // must not change them.
        dir.write("share/demozel/samples/Tolvo.ini", "[Emulador]\r\nMemoria=ecf.sqlite\r\n");
        dir.write("share/demozel/samples/Cheques.ini", "[001]\r\nNome=BANCO DO BRASIL\r\n");
    }
    std::string inFolder(const std::string &name) const {
        return dir.read("home/.local/share/demozel/" + name);
    }
    void writeInFolder(const std::string &name, const std::string &text) const {
        dir.write("home/.local/share/demozel/" + name, text);
    }
};

TEST_F(WorkFolderTest, FirstUseCopiesTheSamples) {
    ASSERT_TRUE(desktop::setUpWorkFolder(samples, folder, error)) << error;
    EXPECT_EQ(inFolder("Tolvo.ini"), "[Emulador]\r\nMemoria=ecf.sqlite\r\n");
    EXPECT_EQ(inFolder("Cheques.ini"), "[001]\r\nNome=BANCO DO BRASIL\r\n");
    EXPECT_FALSE(fs::exists(folder + "/not-a-sample")); // files only
}

// A second setup keeps every file the user changed or added and copies back only samples missing
// from the folder.
TEST_F(WorkFolderTest, LaterUsesKeepTheUsersEdits) {
    ASSERT_TRUE(desktop::setUpWorkFolder(samples, folder, error)) << error;
    writeInFolder("Tolvo.ini", "[Emulador]\r\nMemoria=outra.sqlite\r\nPoucoPapel=1\r\n");
    writeInFolder("ecf.sqlite", "the printer's memory");
    fs::remove(folder + "/Cheques.ini"); // deleted to get the sample back
    // A newer package's sample does not overwrite the operator's copy either.
    dir.write("share/demozel/samples/Tolvo.ini", "[Emulador]\r\nMemoria=nova.sqlite\r\n");

    ASSERT_TRUE(desktop::setUpWorkFolder(samples, folder, error)) << error;
    EXPECT_EQ(inFolder("Tolvo.ini"), "[Emulador]\r\nMemoria=outra.sqlite\r\nPoucoPapel=1\r\n");
    EXPECT_EQ(inFolder("ecf.sqlite"), "the printer's memory");
    EXPECT_EQ(inFolder("Cheques.ini"), "[001]\r\nNome=BANCO DO BRASIL\r\n");
}

// Covers two failures: a plain file sitting where the work folder's parent should be, and a
// samples folder that does not exist. In each case the error must contain the path named in that
// case.
TEST_F(WorkFolderTest, FailuresNameThePath) {
    dir.write("blocker", "a file where the folder should be");
    const struct {
        std::string samples, folder, named;
    } cases[] = {
        {samples, dir.path() + "/blocker/demozel", dir.path() + "/blocker/demozel"},
        {dir.path() + "/no-samples", folder, dir.path() + "/no-samples"},
    };
    for (const auto &c : cases) {
        // error is shared by the whole fixture, so it is cleared before each case to keep the text
        // from the first case out of the second.
        error.clear();
        EXPECT_FALSE(desktop::setUpWorkFolder(c.samples, c.folder, error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// The program-folder variable is cleared first, so exeDir can equal the work folder only through
// what enterWorkFolder sets. The test also changes the process's current directory.
TEST_F(WorkFolderTest, EnteringMakesItTheCurrentAndTheProgramsFolder) {
    EnvGuard program(base::kProgramDirVariable, nullptr);
    ASSERT_TRUE(desktop::enterWorkFolder(samples, folder, error)) << error;
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    // Tolvo.ini beside the program and the serial capture are then the working folder's.
    EXPECT_EQ(base::exeDir(), folder);
}

TEST(ExeDirTest, ProgramFolderMustBeAbsolute) {
    {
        // The trailing slash is dropped, so "/srv/caixa/" gives "/srv/caixa".
        EnvGuard program(base::kProgramDirVariable, "/srv/caixa/");
        EXPECT_EQ(base::exeDir(), "/srv/caixa");
    }
    // A relative value is not used; exeDir falls back to binaryDir.
    EnvGuard program(base::kProgramDirVariable, "caixa");
    EXPECT_EQ(base::exeDir(), base::binaryDir());
}

TEST(WorkFolderPlace, FollowsXdgDataHome) {
    EnvGuard home("HOME", "/home/operador");
    const struct {
        const char *xdg, *expected;
    } cases[] = {
        {"/dados", "/dados/demozel"},
        {nullptr, "/home/operador/.local/share/demozel"},
        {"", "/home/operador/.local/share/demozel"},
        {"relativo", "/home/operador/.local/share/demozel"}, // invalid, so ignored
    };
    for (const auto &c : cases) {
        // EnvGuard sets XDG_DATA_HOME for one case (unset for nullptr) and restores it when the
        // loop body ends.
        EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(desktop::workFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace
