#pragma once
// A fiscal file being written line by line (CR LF after each), optionally feeding every
// byte to the signer of its EAD line. Nothing is kept in memory beyond the stream's buffer.
#include "emulator/ecf/Errors.h"
#include "emulator/files/Ead.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace files {

class Output {
public:
    // Opens path (a Windows-style path is mapped as the console's are) for writing.
    explicit Output(const std::string &path, Signer *signer = nullptr);
    bool good() const { return out_.good(); }
    void line(const std::string &text);
    int64_t lines() const { return lines_; }
    // Appends the EAD line when signing; false when anything failed. A failed file is removed.
    bool close();
    // Closes and removes a file left unfinished.
    void abandon();
    // Ends the file: kept when the memory was read whole (read) and everything was written;
    // otherwise removed, with the reason (the memory's fault, or the file's).
    ecf::Err finish(bool read);

private:
    std::string path_;
    std::ofstream out_;
    Signer *signer_;
    int64_t lines_ = 0;
};

// The folder for the files: created when missing; false when it cannot be.
bool makeFolder(const std::string &folder);

} // namespace files
