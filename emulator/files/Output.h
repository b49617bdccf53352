#pragma once
// A fiscal file being written line by line (CR LF after each), optionally feeding every
// byte to the signer of its EAD line. Nothing is kept in memory beyond the stream's buffer.
// The file appears under its name only whole (see SafeFile).
#include "emulator/files/Ead.h"
#include "emulator/files/SafeFile.h"
#include "emulator/model/Errors.h"

#include <cstdint>
#include <string>

namespace files {

class Output {
public:
    // Starts the file for path (a Windows-style path is mapped as the console's are).
    explicit Output(const std::string &path, Signer *signer = nullptr);
    // None when the file could be started; else why not (FileError, OutputIsMemory).
    ecf::Err opened() const { return opened_; }
    bool good() const { return opened_ == ecf::Err::None && file_.out().good(); }
    void line(const std::string &text);
    int64_t lines() const { return lines_; }
    // Appends the EAD line when signing and puts the file in place; false when anything
    // failed (the previous file at that name then stays as it was).
    bool close();
    // Drops a file left unfinished.
    void abandon();
    // Ends the file: put in place when the memory was read whole (read), every number fitted its
    // field and everything was written; otherwise dropped, with the reason (the memory's fault, a
    // value wider than its field, or the file's).
    ecf::Err finish(bool read);

private:
    mutable SafeFile file_;
    ecf::Err opened_;
    Signer *signer_;
    int64_t lines_ = 0;
    int64_t overflowsAtStart_ = 0;
};

// The folder for the files: created when missing; false when it cannot be.
bool makeFolder(const std::string &folder);

} // namespace files
