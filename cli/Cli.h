#pragma once
// tolvo: the virtual printer from a terminal. Each command reads (and, for `chave` and `nova`,
// writes) the printer's memory through its store, as the panel does; none speaks SQL.
#include "base/Platform.h"
#include "emulator/memory/Settings.h"
#include "emulator/memory/Store.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cli {

// Exit status: 0 done, 1 refused (or something found), 2 bad usage.
enum Exit { kOk = 0, kRefused = 1, kUsage = 2 };

// Where the memory is and how to answer, from the options before the command.
struct Context {
    std::string ini;    // the Tolvo.ini whose switches join the memory's
    std::string memory; // absolute
    bool json = false;
    std::ostream *out = nullptr, *err = nullptr;
};

// A refusal or a usage error with its message (printed as "tolvo: message").
struct Failure {
    Exit exit;
    std::string message;
};

// The memory's file as it is now; refuses (throws Failure) when there is none, or when the name
// holds something else than a regular file (a folder, a device, a FIFO).
platform::FileInfo mustExist(const Context &c);
// Why a name that is there is not a file a memory can be in.
std::string notAFile(platform::Kind kind);
// The memory for a command that only looks: read only, never made; throws Failure.
std::unique_ptr<memory::Store> openToRead(const Context &c);
// The memory for a command that writes (never made here either); throws Failure.
std::unique_ptr<memory::Store> openToWrite(const Context &c);
// Refuses (throws Failure) a memory of an older layout, which only the port brings up to date:
// for the commands that read its records, not only its working memory.
void mustBeCurrent(const Context &c, memory::Store &store);
// The working memory and the memory's switches as of the last commit, read together; throws
// Failure.
void look(memory::Store &store, ecf::State &s, std::map<std::string, bool> &switches);
// The ini's switches; throws Failure when the file is there but cannot be read.
memory::Switches iniSwitches(const Context &c);
// The reason a memory was refused, in the operator's words.
std::string refusalText(memory::Refusal r);

// Text kept by the printer (Windows-1252) for the terminal (UTF-8).
std::string utf8(const std::string &cp1252);

int estado(const Context &c, const std::vector<std::string> &args);
int chave(const Context &c, const std::vector<std::string> &args);
int papel(const Context &c, const std::vector<std::string> &args);
int fita(const Context &c, const std::vector<std::string> &args);
int verificar(const Context &c, const std::vector<std::string> &args);
int nova(const Context &c, const std::vector<std::string> &args);
int falha(const Context &c, const std::vector<std::string> &args);

} // namespace cli
