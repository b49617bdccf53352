// --help and --version of the console and the panel answer where Qt could not start: no
// display, no platform chosen (over ssh, in a plain terminal), and they touch nothing.
#include "tests/support/TempDir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

struct Answer {
    int status = -1;
    std::string out;
};

// The program with no display at all and a fresh home, from the temporary folder.
Answer runBare(const std::string &program, const std::string &option, const std::string &home) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME='" + home + "' '" +
        program + "' " + option + " 2>&1";
    Answer r;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 512> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TEST(InfoOptions, AnswerWithoutADisplay) {
    testsupport::TempDir dir;
    const std::string home = dir.path() + "/home";
    std::filesystem::create_directory(home);
    const struct {
        const char *program, *option, *expected;
    } cases[] = {
        {DEMOZEL_EXE, "--help", "uso: demozel\n"},
        {DEMOZEL_EXE, "-h", "uso: demozel\n"},
        {DEMOZEL_EXE, "--version", "demozel " DEMOZEL_VERSION "\n"},
        {DEMOZEL_EXE, "-v", "demozel " DEMOZEL_VERSION "\n"},
        // The memory is optional: the panel finds it through Tolvo.ini without one.
        {PANEL_EXE, "--help", "uso: tolvo-painel [--ao-lado=X,Y,LARGURA,ALTURA] [MEMÓRIA]\n"},
        {PANEL_EXE, "--version", "tolvo-painel " DEMOZEL_VERSION "\n"},
        {PANEL_EXE, "memoria.sqlite --help", "uso: tolvo-painel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.option);
        const Answer r = runBare(c.program, c.option, home);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.rfind(c.expected, 0), 0u) << r.out;
    }
    // Nothing was set up: no working folder, no memory.
    EXPECT_TRUE(std::filesystem::is_empty(home));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/memoria.sqlite"));
}

} // namespace
