/*
 * Starts the tolvo program as a child process for the tests and collects what it prints. Every
 * launch goes through start, which forks and execs TOLVO_CLI with the given arguments on chosen
 * descriptors. run captures standard output and error in the fixed files tolvo.out and tolvo.err
 * of the working directory, tolvoOnTerminal gives standard output a pseudo-terminal, and Running
 * keeps a long-lived child whose output is read from a pipe until a text appears. Because the
 * capture file names are fixed, two captures in the same directory must not run at once.
 */
#include "tests/cli/Run.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace clitest {
namespace {

// argv points into the strings of all, which live until execv replaces the child. Only a child
// running as root drops to user and group 65534; if that fails it exits 126, and a failed exec
// exits 127.
pid_t start(const std::vector<std::string> &args, int out, int err, bool asUser = false) {
    std::vector<std::string> all{TOLVO_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The copies dup2 makes on 1 and 2 do not carry O_CLOEXEC, so the output files survive the
        // exec while the originals are closed.
        dup2(out, 1);
        dup2(err, 2);
        if (asUser && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// A child ended by a signal, such as a SIGKILL at time-out, yields -1.
int exitOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

namespace {

// limitSeconds 0 skips the polling loop and waits without limit; otherwise the child is polled
// every 10 ms and killed at the deadline, then reaped by the blocking waitpid below.
Result run(const std::vector<std::string> &args, int limitSeconds, bool asUser) {
    // Files, not pipes: a long output never waits on a reader.
    const std::string out = "tolvo.out", err = "tolvo.err";
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = start(args, o, e, asUser);
    ::close(o);
    ::close(e);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    bool reaped = false;
    while (limitSeconds > 0 && !reaped) {
        reaped = waitpid(pid, &status, WNOHANG) == pid;
        if (!reaped && std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            break;
        }
        if (!reaped)
            usleep(10000);
    }
    if (!reaped)
        waitpid(pid, &status, 0);
    Result r{exitOf(status), slurp(out), slurp(err)};
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    return r;
}

} // namespace

Result tolvo(const std::vector<std::string> &args, int limitSeconds) {
    return run(args, limitSeconds, false);
}

Result tolvoAsUser(const std::vector<std::string> &args) {
    return run(args, 0, true);
}

Result tolvoOnTerminal(const std::vector<std::string> &args) {
    int master = -1, terminal = -1;
    termios raw{};
    // Raw mode turns off output processing, so the program's newlines arrive without an added
    // carriage return.
    cfmakeraw(&raw);
    if (openpty(&master, &terminal, nullptr, &raw, nullptr) != 0)
        return {};
    const int e = ::open("tolvo.err", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = start(args, terminal, e);
    ::close(terminal);
    ::close(e);
    std::string out;
    char buf[4096];
    // Read to the end: the terminal reports an error once the program has gone.
    for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    ::close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    Result r{exitOf(status), out, slurp("tolvo.err")};
    ::unlink("tolvo.err");
    return r;
}

Running::Running(const std::vector<std::string> &args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    // Only standard output is watched; standard error is discarded.
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = start(args, fds[1], devnull);
    ::close(fds[1]);
    ::close(devnull);
    fd_ = fds[0];
}

// A child still running is killed and reaped, so a test that fails early does not leave a follower
// holding the memory open.
Running::~Running() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0)
        ::close(fd_);
}

// Output accumulates in out_ across calls, so text already read still counts. On time-out it
// returns false; at end of file or on a read error it returns whether the text arrived.
bool Running::waitFor(const std::string &text, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (out_.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0)
            return out_.find(text) != std::string::npos;
        out_.append(buf, size_t(n));
    }
    return true;
}

int Running::interrupt() {
    kill(pid_, SIGINT);
    int status = 0;
    waitpid(pid_, &status, 0);
    // pid_ is cleared so the destructor does not signal a process already reaped.
    pid_ = -1;
    return exitOf(status);
}

} // namespace clitest
