// Child processes as forks of the test program: the child runs its function at once, with the
// parent's memory as it was at the fork.
#include "tests/support/Child.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

int childIn = -1, childOut = -1; // inside a child: its ends of the channel

// The parent's ends of every channel still open: a new child closes its copies, so a child
// whose parent closes its end sees the end.
std::vector<int> &parentEnds() {
    static std::vector<int> ends;
    return ends;
}

void closeEnd(int &fd) {
    if (fd < 0)
        return;
    auto &ends = parentEnds();
    ends.erase(std::remove(ends.begin(), ends.end(), fd), ends.end());
    ::close(fd);
    fd = -1;
}

bool readAll(int fd, char *out, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n, size -= size_t(n);
    }
    return true;
}

bool writeAll(int fd, const char *data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n, size -= size_t(n);
    }
    return true;
}

} // namespace

struct Child::Process {
    pid_t pid = -1;
    int in = -1, out = -1; // the parent's ends: to the child, from the child
    int status = kLost;
    bool ended = false;
};

Child::Child(const std::string &role, const std::vector<std::string> &args)
    : p_(std::make_unique<Process>()) {
    const ChildBody body = childBody(role);
    int down[2], up[2];
    if (!body || ::pipe(down) != 0)
        return;
    if (::pipe(up) != 0) {
        ::close(down[0]), ::close(down[1]);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int fd : parentEnds())
            ::close(fd);
        ::close(down[1]), ::close(up[0]);
        childIn = down[0], childOut = up[1];
        _exit(body(args));
    }
    ::close(down[0]), ::close(up[1]);
    if (pid < 0) {
        ::close(down[1]), ::close(up[0]);
        return;
    }
    p_->pid = pid, p_->in = down[1], p_->out = up[0];
    parentEnds().push_back(p_->in);
    parentEnds().push_back(p_->out);
}

Child::Child(Child &&other) noexcept = default;

Child::~Child() {
    if (p_ && p_->pid > 0 && !p_->ended)
        kill();
    if (p_)
        wait();
}

bool Child::started() const {
    return p_ && p_->pid > 0;
}

bool Child::send(const std::string &bytes) {
    return p_ && p_->in >= 0 && writeAll(p_->in, bytes.data(), bytes.size());
}

bool Child::receive(char *out, size_t size) {
    return p_ && p_->out >= 0 && readAll(p_->out, out, size);
}

std::string Child::receiveAll() {
    std::string got;
    char buf[4096];
    for (ssize_t n;
         p_ && p_->out >= 0 && ((n = ::read(p_->out, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR));)
        if (n > 0)
            got.append(buf, size_t(n));
    return got;
}

void Child::kill() {
    if (p_ && p_->pid > 0 && !p_->ended)
        ::kill(p_->pid, SIGKILL);
}

int Child::wait() {
    if (!p_)
        return kLost;
    closeEnd(p_->in); // a child reading its channel sees the end
    if (p_->pid > 0 && !p_->ended) {
        int status = 0;
        pid_t got;
        while ((got = ::waitpid(p_->pid, &status, 0)) < 0 && errno == EINTR) {
        }
        p_->ended = true;
        if (got == p_->pid)
            p_->status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? kKilled : kLost;
    }
    closeEnd(p_->out);
    return p_->status;
}

namespace channel {

bool read(char *out, size_t size) {
    return readAll(childIn, out, size);
}

bool write(const std::string &bytes) {
    return writeAll(childOut, bytes.data(), bytes.size());
}

} // namespace channel

} // namespace testsupport
