// Port, status bytes, the last error and the generic reading.
#include "base/IniProfile.h"
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/include/tolvo.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/model/Clock.h"

#include <algorithm>
#include <cctype>
#include <utility>

using api::Session;

namespace {

bool isEmulatorPort(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name.empty() || name == "EMULADOR";
}

// The code for a memory refused at opening, and the reason in the operator's words: short, so
// the file's name keeps room in the text.
std::pair<ecf::Err, const char *> openingRefusal(memory::Refusal r) {
    using memory::Refusal;
    switch (r) {
    case Refusal::Damaged:
        return {ecf::Err::MemoryDamaged, "truncada ou danificada"};
    case Refusal::NotDatabase:
        return {ecf::Err::MemoryDamaged, "não é um banco de dados"};
    case Refusal::UnknownVersion:
        return {ecf::Err::MemoryVersion, "leiaute mais novo que o da impressora"};
    case Refusal::ReadOnly:
        return {ecf::Err::MemoryReadOnly, "arquivo sem permissão de escrita"};
    case Refusal::FolderReadOnly:
        return {ecf::Err::MemoryReadOnly, "pasta sem permissão de escrita"};
    case Refusal::Outdated:
        return {ecf::Err::MemoryOutdated, "leiaute sem versão"};
    case Refusal::NoAccess:
        return {ecf::Err::MemoryUnreachable, "sem acesso à pasta ou ao arquivo"};
    case Refusal::PathTooLong:
        return {ecf::Err::MemoryUnreachable, "caminho longo demais"};
    case Refusal::OtherName:
        return {ecf::Err::MemoryOtherName, "link ou outra montagem"};
    case Refusal::Empty:
        return {ecf::Err::MemoryDamaged, "arquivo vazio"};
    case Refusal::Updating:
        return {ecf::Err::MemoryUpdating, "aguardada por 5 min; tente de novo"};
    case Refusal::None:
    case Refusal::Unreadable:
        break;
    }
    return {ecf::Err::MemoryFault, "erro de leitura ou gravação"};
}

} // namespace

extern "C" {

TOLVO_API Tolvo_AbrePortaSerial(void) {
    return api::guard([&]() -> int32_t {
        Session &s = Session::get();
        std::lock_guard lock(s.mutex);
        const std::string iniPath = memory::iniHere();
        const base::IniFile ini = base::iniLoad(iniPath);
        s.ack = 6, s.st1 = 0, s.st2 = 0;
        s.portOpen = false;
        s.store.reset();
        if (ini.state == base::IniFile::Unreadable) {
            // Taking an unreadable Tolvo.ini for a missing one would open another printer.
            s.setFileError(ecf::Err::SettingsUnreadable, iniPath, api::unreadableReason(ini.errnum));
            return -4;
        }
        const auto port = base::iniValue(ini.text, "Sistema", "Porta");
        if (port && !isEmulatorPort(*port)) {
            s.setError(ecf::Err::PortClosed);
            return -4;
        }
        s.iniPath = iniPath;
        s.iniRead = false;
        memory::rememberSettings(iniPath);
        if (!s.readFaults(s.faults, s.iniProblem)) {
            s.setFileError(ecf::Err::SettingsUnreadable, iniPath, s.iniProblem);
            return -4;
        }
        const memory::Sync sync = base::iniValue(ini.text, "Emulador", "Sincronizar").value_or("1") == "0"
                                      ? memory::Sync::Off
                                      : memory::Sync::Full;
        std::string why;
        memory::Refusal refusal = memory::Refusal::None;
        const std::string memoryFile = memory::memoryPathIn(ini.text, iniPath);
        auto store = memory::Store::open(memoryFile, ecf::factoryState(), sync, refusal, why);
        if (!store) {
            // Never paper over a damaged fiscal memory with a new one: the file stays as it is.
            // The text names the file and the reason.
            const auto [code, reason] = openingRefusal(refusal);
            // The path gives way in the middle so the whole text keeps its bound.
            s.setFileError(code, memoryFile, reason);
            return -5;
        }
        s.store = std::move(store);
        s.ecf = ecf::Ecf{};
        s.portOpen = true;
        if (!api::refresh(s)) {
            s.portOpen = false;
            s.store.reset();
            s.setError(ecf::Err::MemoryFault);
            return -5;
        }
        s.setError(ecf::Err::None);
        s.st1 = s.stateBits();
        return 1;
    });
}

TOLVO_API Tolvo_FechaPortaSerial(void) {
    return api::guard([&]() -> int32_t {
        Session &s = Session::get();
        std::lock_guard lock(s.mutex);
        s.portOpen = false;
        s.store.reset();
        s.setError(ecf::Err::None);
        return 1;
    });
}

TOLVO_API Tolvo_VerificaEstadoImpressora(int32_t *ack, int32_t *st1, int32_t *st2) {
    return api::guard([&]() -> int32_t {
        Session &s = Session::get();
        std::lock_guard lock(s.mutex);
        // The status of the last command stays as it was for the next caller that asks properly.
        if (!api::given({ack, st1, st2}))
            return -2;
        if (!s.portOpen)
            return 0;
        if (!api::refresh(s) || s.faults.off)
            return 0;
        s.st1 = (s.st1 & (4 | 1)) | s.stateBits();
        *ack = s.ack;
        *st1 = s.st1;
        *st2 = s.st2;
        return 1;
    });
}

TOLVO_API Tolvo_RetornoImpressora(int32_t *errorCode, char *message) {
    return api::guard([&]() -> int32_t {
        Session &s = Session::get();
        std::lock_guard lock(s.mutex);
        // Nothing written and the last error kept: this is how it is read.
        if (!api::given({errorCode, message}))
            return -2;
        *errorCode = s.errorCode;
        api::out(message, TOLVO_LEN_RETORNO_IMPRESSORA, s.errorText);
        // A printer switched off does not answer this either.
        return s.portOpen && api::refresh(s) && s.faults.off ? 0 : 1;
    });
}

TOLVO_API Tolvo_ExecutaLeitura(const char *command, const char *parameters, char *reply) {
    return api::guard([&]() -> int32_t {
        if (!reply)
            return api::noRoom();
        const std::string cmd = api::in(command), par = api::in(parameters);
        return api::run(api::Kind::Query, [&](Session &s) {
            // LeData with NomeData="DataReducao[n]": the movement date of Z number n.
            const std::string prefix = "NomeData=\"DataReducao[", suffix = "]\"";
            const char *const accepted = "Leitura: LeData com NomeData=\"DataReducao[n]\"";
            if (cmd != "LeData" || par.size() <= prefix.size() + suffix.size() ||
                par.compare(0, prefix.size(), prefix) ||
                par.compare(par.size() - suffix.size(), suffix.size(), suffix))
                return s.ecf.badParameter(accepted);
            const std::string number = par.substr(prefix.size(), par.size() - prefix.size() - suffix.size());
            const auto n = ecf::parseCount(number);
            if (!n || number.find(' ') != std::string::npos)
                return s.ecf.badParameter(accepted);
            std::vector<ecf::ZRecord> z;
            if (!s.store->zByNumber(int32_t(*n), int32_t(*n), z))
                return ecf::Err::MemoryFault;
            if (z.empty())
                return ecf::Err::NoData;
            api::out(reply, TOLVO_LEN_EXECUTA_LEITURA,
                     "DataReducao[" + number + "]=\"" + ecf::dmy(z.front().movementDate) + "\"");
            return ecf::Err::None;
        });
    });
}

} // extern "C"
