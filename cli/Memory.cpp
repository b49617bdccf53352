// Finding and opening the printer's memory for a command.
#include "base/Cp1252.h"
#include "base/IniProfile.h"
#include "cli/Cli.h"

#include <cerrno>

namespace cli {
namespace {

// Every refusal message names the path, then the reason in the operator's words, then the store's
// own explanation in parentheses.
[[noreturn]] void refused(const Context &c, memory::Refusal r, const std::string &why) {
    throw Failure{kRefused, "memória recusada: " + c.memory + ": " + refusalText(r) + " (" + why + ")"};
}

// The file opened is the regular file looked at before: another thing put at the name in
// between (a FIFO, a device) is never read as the memory.
void sameAsLooked(const Context &c, const platform::FileInfo &looked, const memory::Store &store) {
    // Compares the file's identity from before the open with its identity now, and asks the store
    // whether its file is still at the path. Any difference refuses the memory.
    const platform::FileInfo now = platform::info(c.memory);
    if (now.kind != platform::Kind::Regular || !(now.id == looked.id) || !store.stillAtPath())
        throw Failure{kRefused, "memória recusada: " + c.memory + ": o arquivo mudou enquanto era aberto"};
}

} // namespace

std::string notAFile(platform::Kind kind) {
    return kind == platform::Kind::Folder ? "é uma pasta, não um arquivo comum"
                                          : "não é um arquivo comum (um dispositivo, um FIFO ou um socket)";
}

// Reads errno as left by platform::info. ENOENT or ENOTDIR means the memory is absent. Any other
// errno with a missing kind, such as a permission error, is reported as no access instead of not
// found.
platform::FileInfo mustExist(const Context &c) {
    // Looked at, never opened: opening a FIFO to read waits for a writer that may never come.
    const platform::FileInfo f = platform::info(c.memory);
    if (f.kind == platform::Kind::Missing && errno != ENOENT && errno != ENOTDIR)
        throw Failure{kRefused,
                      "memória recusada: " + c.memory + ": " + refusalText(memory::Refusal::NoAccess)};
    if (f.kind == platform::Kind::Missing)
        throw Failure{kRefused, "memória não encontrada: " + c.memory +
                                    " (a impressora faz uma ao abrir a porta; ou use \"tolvo nova --sim\")"};
    if (f.kind != platform::Kind::Regular)
        throw Failure{kRefused, "memória recusada: " + c.memory + ": " + notAFile(f.kind)};
    return f;
}

// None and Unreadable share the generic text. The switch has no default case, so any other
// enumerator also falls through to it.
std::string refusalText(memory::Refusal r) {
    using memory::Refusal;
    switch (r) {
    case Refusal::Damaged:
        return "memória danificada";
    case Refusal::NotDatabase:
        return "o arquivo não é um banco de dados";
    case Refusal::UnknownVersion:
        return "memória de versão desconhecida";
    case Refusal::ReadOnly:
        return "memória somente para leitura";
    case Refusal::FolderReadOnly:
        return "pasta sem permissão de escrita";
    case Refusal::Outdated:
        return "leiaute sem versão";
    case Refusal::NoAccess:
        return "sem permissão de acesso à pasta ou ao arquivo";
    case Refusal::PathTooLong:
        return "caminho longo demais";
    case Refusal::Empty:
        return "arquivo vazio";
    case Refusal::OtherName:
        return "aberta por outro programa com outro nome";
    case Refusal::Updating:
        return "sendo atualizada por outro programa";
    case Refusal::None:
    case Refusal::Unreadable:
        break;
    }
    return "memória ilegível";
}

// Looks at the file, opens it read only, then checks it is still the file looked at. The FileInfo
// taken before the open is what sameAsLooked compares against.
std::unique_ptr<memory::Store> openToRead(const Context &c) {
    const platform::FileInfo looked = mustExist(c);
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    auto store = memory::Store::openReadOnly(c.memory, refusal, why);
    if (!store)
        refused(c, refusal, why);
    sameAsLooked(c, looked, *store);
    return store;
}

std::unique_ptr<memory::Store> openToWrite(const Context &c) {
    const platform::FileInfo looked = mustExist(c);
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    auto store = memory::Store::open(c.memory, ecf::factoryState(), memory::Sync::Full, refusal, why);
    // When the write open reports only Unreadable, a read-only open is tried for a sharper reason.
    // If that open also fails with a specific reason, that reason is used. Otherwise the write
    // open's own refusal stands. A store the read-only open succeeds with is dropped at once.
    if (!store && refusal == memory::Refusal::Unreadable) {
        // Opening to write may not tell why; a look that only reads names damage as such.
        memory::Refusal looked = memory::Refusal::None;
        std::string lookedWhy;
        if (!memory::Store::openReadOnly(c.memory, looked, lookedWhy) &&
            looked != memory::Refusal::Unreadable)
            refused(c, looked, lookedWhy);
    }
    if (!store)
        refused(c, refusal, why);
    sameAsLooked(c, looked, *store);
    return store;
}

// Refuses any layout below kSchemaVersion, naming the version found. A layout that cannot be read
// is refused as unreadable.
void mustBeCurrent(const Context &c, memory::Store &store) {
    int version = 0;
    if (!store.layout(version))
        throw Failure{kRefused, "memória ilegível: " + store.lastError()};
    // Read only, an older layout is never brought up to date here: the port does it, once.
    if (version < memory::kSchemaVersion)
        throw Failure{kRefused, "memória recusada: " + c.memory + ": memória do formato " +
                                    std::to_string(version) + ": abra a porta uma vez para atualizá-la"};
}

// One read transaction covers both the state and the switches, so they come from the same commit.
// The loaded items are discarded. The rollback runs even after a failure, before the throw. The
// reason kept is load's own, or else lastError.
void look(memory::Store &store, ecf::State &s, std::map<std::string, bool> &switches) {
    std::vector<ecf::Item> items;
    std::string why;
    bool ok = store.begin(false);
    ok = ok && store.load(s, items, why);
    if (ok && !store.switches(switches)) {
        ok = false;
        why = store.lastError();
    }
    if (why.empty())
        why = store.lastError();
    store.rollback();
    if (!ok)
        throw Failure{kRefused, "memória ilegível: " + why};
}

// Only the Unreadable state refuses. Any other state passes its text to iniSwitchesIn.
memory::Switches iniSwitches(const Context &c) {
    const base::IniFile f = base::iniLoad(c.ini);
    if (f.state == base::IniFile::Unreadable)
        throw Failure{kRefused, "não foi possível ler " + c.ini + ": " + f.error};
    return memory::iniSwitchesIn(f.text);
}

std::string utf8(const std::string &cp1252) {
    return base::cp1252ToUtf8(cp1252);
}

} // namespace cli
