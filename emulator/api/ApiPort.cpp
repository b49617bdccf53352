// Port, status bytes and the last error.
#include "base/IniProfile.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/include/tolvo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

using api::Session;

namespace {

bool isEmulatorPort(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name.empty() || name == "EMULADOR";
}

} // namespace

extern "C" {

TOLVO_API Tolvo_AbrePortaSerial(void) {
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    const auto ini = std::filesystem::absolute("Tolvo.ini", ec);
    const std::string iniPath = ec ? std::string("Tolvo.ini") : ini.string();
    const auto port = base::iniRead(iniPath, "Sistema", "Porta");
    if (port && !isEmulatorPort(*port)) {
        s.setError(ecf::Err::PortClosed);
        return -4;
    }
    s.iniPath = iniPath;
    s.portOpen = true;
    s.ack = 6;
    s.st1 = s.st2 = 0;
    s.setError(ecf::Err::None);
    return 1;
}

TOLVO_API Tolvo_FechaPortaSerial(void) {
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    s.portOpen = false;
    s.setError(ecf::Err::None);
    return 1;
}

TOLVO_API Tolvo_VerificaEstadoImpressora(int32_t *ack, int32_t *st1, int32_t *st2) {
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    if (!s.portOpen)
        return 0;
    if (ack)
        *ack = s.ack;
    if (st1)
        *st1 = s.st1;
    if (st2)
        *st2 = s.st2;
    return 1;
}

TOLVO_API Tolvo_RetornoImpressora(int32_t *errorCode, char *message) {
    Session &s = Session::get();
    std::lock_guard lock(s.mutex);
    if (errorCode)
        *errorCode = s.errorCode;
    api::out(message, TOLVO_LEN_RETORNO_IMPRESSORA, s.errorText);
    return 1;
}

} // extern "C"
