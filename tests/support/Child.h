#pragma once
// Another program on the same files, for the tests that need one: a function of the test
// program run in a process of its own, which the test talks to, waits for or kills in the
// middle of a command. On POSIX the process is a fork of the test program; Windows has no
// fork, so there the test program is started again and runs only that function. Either way
// the function is registered by name at start-up and takes its arguments as text:
//
//     int sell(const std::vector<std::string> &args) { ...; return sold; }
//     const testsupport::ChildRole selling("sell", sell);
//     ...
//     testsupport::Child child("sell", {"mem.sqlite", "5"});
//     EXPECT_EQ(child.wait(), 5);
//
// A child starts in the parent's working folder with the parent's environment, and ends with
// its function's answer as exit status (0 to 255). A child's assertions do not reach the test:
// it answers through its exit status and its channel.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

using ChildBody = int (*)(const std::vector<std::string> &args);

// Registers a child's function under a name; defined at namespace scope, before main.
struct ChildRole {
    ChildRole(const char *name, ChildBody body);
};

class Child {
public:
    static constexpr int kKilled = -1; // wait(): killed (by kill() or by a signal)
    static constexpr int kLost = -2;   // wait(): never started, or could not be waited for

    explicit Child(const std::string &role, const std::vector<std::string> &args = {});
    ~Child(); // kills a child still running and waits for it
    Child(Child &&other) noexcept;
    Child &operator=(Child &&other) = delete;
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool started() const;
    // The channel: bytes for the child's channel::read, and what it gave channel::write.
    bool send(const std::string &bytes);
    bool receive(char *out, size_t size); // exactly size bytes; false when the child closed first
    std::string receiveAll();             // until the child's end closes
    // Stops it at once, wherever it is (SIGKILL; TerminateProcess).
    void kill();
    // Its exit status, kKilled or kLost; waits for it to end.
    int wait();

    struct Process;

private:
    std::unique_ptr<Process> p_;
};

// A child's end of its channel, from inside the child.
namespace channel {
bool read(char *out, size_t size); // exactly size bytes; false when the parent closed first
bool write(const std::string &bytes);
} // namespace channel

// The registered function of that name (null when none): for the platform's side of Child.
ChildBody childBody(const std::string &role);

} // namespace testsupport
