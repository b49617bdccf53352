#pragma once
// The tolvo command run as a process in the test's folder, as a user or a script would run it.
#include <string>
#include <sys/types.h>
#include <vector>

namespace clitest {

struct Result {
    int exit = -1; // the exit status; -1 when it did not exit by itself
    std::string out, err;
};

// Runs `tolvo args...` to its end; with a limit, stops it after that many seconds (exit -1).
Result tolvo(const std::vector<std::string> &args, int limitSeconds = 0);
// The same run by an ordinary user (nobody) when the tests run as the superuser, who passes
// every permission check; as this user otherwise.
Result tolvoAsUser(const std::vector<std::string> &args);
// The same run with its standard output on a terminal (a pseudo-terminal), as in a terminal
// window; the bytes as written (the terminal adds no CR).
Result tolvoOnTerminal(const std::vector<std::string> &args);

// A tolvo left running, its output read as it comes (papel --seguir).
class Running {
public:
    explicit Running(const std::vector<std::string> &args);
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    // Reads until the output holds `text` or seconds pass; whether it came.
    bool waitFor(const std::string &text, int seconds);
    // Sends the interrupt (Ctrl+C) and waits for the exit; the exit status.
    int interrupt();
    const std::string &out() const { return out_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string out_;
};

} // namespace clitest
