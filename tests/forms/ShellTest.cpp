#include "forms/Shell.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The real shell, over a stand-in for the desktop's opener put first on PATH: the opener's
// answer decides, and the path it is given is the local one.
class ShellTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        std::filesystem::create_directory(dir.path() + "/bin");
        std::filesystem::create_directory(dir.path() + "/rfd");
        dir.write("Sintegra.txt", "x");
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
    // An opener that notes its argument and ends with this status.
    void opener(int status) {
        const std::string script = dir.path() + "/bin/xdg-open";
        dir.write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + dir.path() + "/asked\"\nexit " +
                                      std::to_string(status) + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (dir.path() + "/bin").c_str(), 1);
    }
};

TEST_F(ShellTest, TheOpenersAnswerDecides) {
    const QString here = QDir::currentPath();
    const struct {
        int status;
        bool opened;
    } cases[] = {{0, true}, {3, false}, {4, false}};
    for (const auto &c : cases) {
        opener(c.status);
        EXPECT_EQ(forms::shell().open("c:\\Sintegra.txt"), c.opened) << c.status;
        EXPECT_EQ(forms::shell().explore("c:\\rfd"), c.opened) << c.status;
    }
    EXPECT_EQ(dir.read("asked"), (here + "/Sintegra.txt\n" + here + "/rfd\n").repeated(3).toStdString());
}

TEST_F(ShellTest, NothingToOpenOrNoOpener) {
    opener(0);
    EXPECT_FALSE(forms::shell().open("c:\\missing.txt"));
    EXPECT_FALSE(forms::shell().explore("c:\\Sintegra.txt")); // a file is no folder
    EXPECT_EQ(dir.read("asked"), "");                         // the opener was not asked
    setenv("PATH", (dir.path() + "/nowhere").c_str(), 1);
    EXPECT_FALSE(forms::shell().open("c:\\Sintegra.txt"));
}

} // namespace
