#pragma once
// The library's one printer connection: port state, the answer to the last command
// (status bytes, error code and text) and, while the port is open, the printer.
#include "emulator/ecf/Errors.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace api {

struct Session {
    std::recursive_mutex mutex;
    bool portOpen = false;
    std::string iniPath; // absolute, fixed when the port opens
    int32_t ack = 6, st1 = 0, st2 = 0;
    int32_t errorCode = 0;
    std::string errorText; // cp1252

    static Session &get();
    void setError(ecf::Err e);
};

// Records a refusal that the printer cannot carry out yet and returns 0.
int32_t notYetAvailable();

} // namespace api
