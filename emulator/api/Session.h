#pragma once
// The library's one printer connection: port state, the answer to the last command
// (status bytes, error code and text) and, while the port is open, the printer and its
// memory. Every entry point runs through run(), which holds the lock, reads the fault
// switches, runs the command on the model, commits it and sets the status.
#include "emulator/ecf/Ecf.h"
#include "emulator/memory/Settings.h"
#include "emulator/memory/Store.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

namespace api {

// Switches an operator flips in "Tolvo.ini" or in the memory while the console runs.
struct Faults : memory::Switches {
    int64_t clockShift = 0;      // seconds added to the system clock
    memory::Mechanics mechanics; // the roll and the speed set in the ini
};

enum class Kind {
    Query,   // reads only
    Control, // changes the state without printing
    Print,   // needs paper and a closed cover
};

struct Session {
    std::recursive_mutex mutex;
    bool portOpen = false;
    std::string iniPath; // absolute, fixed when the port opens
    int32_t ack = 6, st1 = 0, st2 = 0;
    int32_t errorCode = 0;
    std::string errorText; // cp1252
    Faults faults;
    bool fieldArmed = false; // field faults armed at the last look: every command writes
    std::unique_ptr<memory::Store> store;
    ecf::Ecf ecf;

    static Session &get();
    // The error of the last command, with the parameter it was about (UTF-8) when there is one.
    void setError(ecf::Err e, const std::string &detail = "");
    // The switches of the ini, parsed again only when its text changed since the last look;
    // the text itself is read again only when the file may have changed (see iniStamp). False
    // with the file and the reason when the ini exists but cannot be read.
    bool readFaults(Faults &out, std::string &why);
    // The error of a file the printer could not use: the code's text, then the file (cut in
    // the middle when long) and the reason, within the bound of every error text.
    void setFileError(ecf::Err e, const std::string &file, const std::string &reason);
    std::string iniText;
    std::string iniProblem; // why the ini could not be read, in the operator's words
    bool iniRead = false;
    Faults iniFaults;
    struct IniStamp {
        bool exists = false, settled = false;
        uint64_t dev = 0, ino = 0;
        int64_t size = 0, mtime = 0, ctime = 0; // nanoseconds
    } iniStamp;
    ecf::DateTime clock() const;
    // ST1 from the switches and the state.
    int32_t stateBits() const;
};

// Why a file that exists could not be read (an error number), in the operator's words.
std::string unreadableReason(int errnum);

// Takes the memory's transaction (the write lock when write), reloads the state another
// program committed meanwhile and reads the switches of the ini and of the memory.
ecf::Err startCommand(Session &s, bool write);
// The same for a status call outside run(): false when the memory cannot be read.
bool refresh(Session &s);

// Runs one command: body returns the model's answer. Gives 1, 0, -2 or -27.
int32_t run(Kind kind, const std::function<ecf::Err(Session &)> &body);

// Whether a query has somewhere to write each of its answers.
bool given(std::initializer_list<const void *> outs);
// A query asked with no room for an answer (a null pointer): -2 naming it, nothing written.
int32_t noRoom();

} // namespace api
