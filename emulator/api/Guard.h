#pragma once
// No C++ exception ever leaves the library: a caller in C, Delphi or C# would die of it. Every
// exported function runs its body through guard(), which turns anything thrown into the
// memory's error with the exception's text (result 0), as a failure of the printer.
#include <cstdint>
#include <exception>

namespace api {

int32_t unexpected(const char *what) noexcept;

// The exported function running on this thread (a fault armed for a named function finds it
// here): guard() takes its caller's name, so no entry point has to say it.
void setCallingFunction(const char *name) noexcept;
const char *callingFunction() noexcept;

template <class Body> int32_t guard(Body &&body, const char *caller = __builtin_FUNCTION()) noexcept {
    setCallingFunction(caller);
    try {
        return body();
    } catch (const std::exception &e) {
        return unexpected(e.what());
    } catch (...) {
        return unexpected("exceção desconhecida");
    }
}

// Tests only: when set, called wherever a command reaches the printer's session, to prove
// that nothing it throws escapes.
extern void (*faultForTests)();

} // namespace api
