// Child processes on Windows, which has no fork: the test program is started again, with the
// current test as its only test, and the name of the function to run, its arguments and its
// channel's pipes in its environment. Before that test begins it runs the function and ends.
#include "tests/support/Child.h"

#include "base/PlatformWindowsText.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <windows.h>

namespace testsupport {

namespace {

using platform::win::wide;

constexpr const wchar_t *kRoleVariable = L"DEMOZEL_CHILD_ROLE";
constexpr const wchar_t *kArgsVariable = L"DEMOZEL_CHILD_ARGS";
constexpr const wchar_t *kChannelVariable = L"DEMOZEL_CHILD_CHANNEL";
// Each argument follows this byte, which no argument holds.
constexpr char kSeparator = '\x1f';
// The exit status kill() gives: out of the range a child's function answers in.
constexpr UINT kKilledStatus = 1000;

HANDLE childIn = INVALID_HANDLE_VALUE, childOut = INVALID_HANDLE_VALUE; // inside a child

std::string environment(const wchar_t *name) {
    const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0)
        return {};
    std::wstring w(n, L'\0');
    w.resize(GetEnvironmentVariableW(name, w.data(), n));
    std::string s(
        size_t(WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), int(s.size()), nullptr, nullptr);
    return s;
}

bool readAll(HANDLE h, char *out, size_t size) {
    while (size > 0) {
        DWORD n = 0;
        if (!ReadFile(h, out, DWORD(std::min<size_t>(size, 1 << 20)), &n, nullptr) || n == 0)
            return false;
        out += n, size -= n;
    }
    return true;
}

bool writeAll(HANDLE h, const char *data, size_t size) {
    while (size > 0) {
        DWORD n = 0;
        if (!WriteFile(h, data, DWORD(std::min<size_t>(size, 1 << 20)), &n, nullptr) || n == 0)
            return false;
        data += n, size -= n;
    }
    return true;
}

void closeHandle(HANDLE &h) {
    if (h != INVALID_HANDLE_VALUE && h != nullptr)
        CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
}

// In a program started as a child: runs its function before the first test and ends there,
// as a forked child does, without the test program's clean-up.
class ChildStart : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string role = environment(kRoleVariable);
        if (role.empty())
            return;
        std::vector<std::string> args;
        const std::string packed = environment(kArgsVariable);
        for (size_t at = 0; at < packed.size();) {
            const size_t next = packed.find(kSeparator, at + 1);
            args.push_back(
                packed.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next == std::string::npos ? packed.size() : next;
        }
        unsigned long long in = 0, out = 0;
        std::sscanf(environment(kChannelVariable).c_str(), "%llu %llu", &in, &out);
        childIn = reinterpret_cast<HANDLE>(uintptr_t(in));
        childOut = reinterpret_cast<HANDLE>(uintptr_t(out));
        // Its own children start as tests again.
        for (const wchar_t *name : {kRoleVariable, kArgsVariable, kChannelVariable})
            SetEnvironmentVariableW(name, nullptr);
        const ChildBody body = childBody(role);
        const int status = body ? body(args) : 127;
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), UINT(status & 0xff));
    }
};

[[maybe_unused]] const bool childStartRegistered =
    (::testing::AddGlobalTestEnvironment(new ChildStart), true);

} // namespace

struct Child::Process {
    HANDLE process = INVALID_HANDLE_VALUE;
    HANDLE in = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE; // the parent's ends
    int status = kLost;
    bool killed = false, ended = false;
};

Child::Child(const std::string &role, const std::vector<std::string> &args)
    : p_(std::make_unique<Process>()) {
    if (!childBody(role))
        return;
    HANDLE downRead, downWrite, upRead, upWrite;
    if (!CreatePipe(&downRead, &downWrite, nullptr, 0))
        return;
    if (!CreatePipe(&upRead, &upWrite, nullptr, 0)) {
        CloseHandle(downRead), CloseHandle(downWrite);
        return;
    }
    // Only the child's ends are handed down, and only to this child: they are closed here
    // once it has started.
    SetHandleInformation(downRead, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(upWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Its standard output would only repeat the test framework's banner.
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherited, OPEN_EXISTING, 0, nullptr);
    HANDLE errors = INVALID_HANDLE_VALUE;
    if (!DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(), &errors, 0,
                         TRUE, DUPLICATE_SAME_ACCESS))
        errors = INVALID_HANDLE_VALUE;

    std::string packed;
    for (const std::string &a : args)
        packed += kSeparator + a;
    const std::string channel =
        std::to_string(uintptr_t(downRead)) + " " + std::to_string(uintptr_t(upWrite));
    SetEnvironmentVariableW(kRoleVariable, wide(role).c_str());
    SetEnvironmentVariableW(kArgsVariable, wide(packed).c_str());
    SetEnvironmentVariableW(kChannelVariable, wide(channel).c_str());

    std::wstring exe(32768, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), DWORD(exe.size())));
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = test ? std::string(test->test_suite_name()) + "." + test->name() : "*";
    std::wstring command = L"\"" + exe + L"\" --gtest_filter=" + wide(filter);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nul, start.hStdOutput = nul;
    start.hStdError = errors != INVALID_HANDLE_VALUE ? errors : nul;
    PROCESS_INFORMATION made{};
    const bool ok = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                   &start, &made);
    for (const wchar_t *name : {kRoleVariable, kArgsVariable, kChannelVariable})
        SetEnvironmentVariableW(name, nullptr);
    for (HANDLE h : {downRead, upWrite, nul, errors})
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    if (!ok) {
        CloseHandle(downWrite), CloseHandle(upRead);
        return;
    }
    CloseHandle(made.hThread);
    p_->process = made.hProcess, p_->in = downWrite, p_->out = upRead;
}

Child::Child(Child &&other) noexcept = default;

Child::~Child() {
    if (p_ && p_->process != INVALID_HANDLE_VALUE && !p_->ended)
        kill();
    if (p_)
        wait();
}

bool Child::started() const {
    return p_ && p_->process != INVALID_HANDLE_VALUE;
}

bool Child::send(const std::string &bytes) {
    return p_ && p_->in != INVALID_HANDLE_VALUE && writeAll(p_->in, bytes.data(), bytes.size());
}

bool Child::receive(char *out, size_t size) {
    return p_ && p_->out != INVALID_HANDLE_VALUE && readAll(p_->out, out, size);
}

std::string Child::receiveAll() {
    std::string got;
    char buf[4096];
    DWORD n = 0;
    while (p_ && p_->out != INVALID_HANDLE_VALUE && ReadFile(p_->out, buf, sizeof buf, &n, nullptr) && n > 0)
        got.append(buf, n);
    return got;
}

void Child::kill() {
    if (p_ && p_->process != INVALID_HANDLE_VALUE && !p_->ended &&
        TerminateProcess(p_->process, kKilledStatus))
        p_->killed = true;
}

int Child::wait() {
    if (!p_)
        return kLost;
    closeHandle(p_->in); // a child reading its channel sees the end
    if (p_->process != INVALID_HANDLE_VALUE && !p_->ended) {
        DWORD code = 0;
        if (WaitForSingleObject(p_->process, INFINITE) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(p_->process, &code))
            p_->status = p_->killed && code == kKilledStatus ? kKilled : int(code);
        p_->ended = true;
        closeHandle(p_->process);
    }
    closeHandle(p_->out);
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
