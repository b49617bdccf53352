#pragma once
// Sets or clears an environment variable for a test's scope, and puts it back when it ends, even
// when an assertion ends the test early. POSIX only (setenv).
#include <cstdlib>
#include <optional>
#include <string>

#ifndef _WIN32
namespace testsupport {

class EnvGuard {
public:
    // A null value clears the variable.
    EnvGuard(const char *name, const char *value) : name_(name) {
        if (const char *old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvGuard() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *name_;
    std::optional<std::string> old_;
};

} // namespace testsupport
#endif
