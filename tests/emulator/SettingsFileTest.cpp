// Tolvo.ini missing, unreadable or saved with a byte-order mark: missing gives the defaults,
// unreadable is an answer (-4 with the file and the reason), never a crash nor another memory.
#include "tests/emulator/Printer.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_NE(errorText().find(dir.path() + "/Tolvo.ini"), std::string::npos) << errorText();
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

// Without the right to read it (an ordinary user; the superuser reads anything) the file is
// not taken as missing: no new memory is made in the user's folder.
TEST_F(SettingsFileTest, IniWithoutReadPermissionIsNotAMissingOne) {
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod("Tolvo.ini", 0200), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        setenv("HOME", (dir.path() + "/casa").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        const int32_t r = Tolvo_AbrePortaSerial();
        int32_t code = 0;
        std::vector<char> text(2049, 0);
        Tolvo_RetornoImpressora(&code, text.data());
        const std::string out = std::to_string(r) + " " + std::to_string(code) + " " + text.data();
        _exit(write(fds[1], out.data(), out.size()) > 0 ? 0 : 3);
    }
    close(fds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, size_t(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(got.substr(0, 6), "-4 93 ") << got;
    EXPECT_NE(got.find("Tolvo.ini"), std::string::npos) << got;
    EXPECT_FALSE(fs::exists("casa")) << "a new memory was made in the user's folder";
    chmod("Tolvo.ini", 0644);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
}

// Saved with a UTF-8 byte-order mark (as some editors do): its first section still counts.
TEST_F(SettingsFileTest, IniWithAByteOrderMarkKeepsItsFirstSection) {
    sellCoupon();
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    dir.write("Tolvo.ini", "\xEF\xBB\xBF[Emulador]\r\nMemoria=mem.sqlite\r\nPoucoPapel=1\r\n");
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    // The switch of the first section holds too: answers come with the paper-low warning.
    EXPECT_EQ(std::stoll(query(Tolvo_NumeroCupom, 6, -27)), 1) << "another memory was opened";
}

} // namespace
} // namespace emutest
