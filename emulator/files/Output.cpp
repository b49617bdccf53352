/*
 * Writes one fiscal file through a SafeFile, copying each line and its CR LF into an optional
 * signer. The constructor opens the file and notes the field overflow count, line() writes, and
 * close() appends the signer's result and commits. finish() chooses between close() and abandon():
 * it commits only when the memory was read whole and no field overflowed after construction.
 */
#include "emulator/files/Output.h"

#include "base/DrivePath.h"
#include "base/Platform.h"
#include "emulator/files/Fields.h"

#include <filesystem>

namespace files {

Output::Output(const std::string &path, Signer *signer)
    : opened_(file_.open(path)), signer_(signer), overflowsAtStart_(fieldOverflows()) {}

void Output::line(const std::string &text) {
    if (opened_ != ecf::Err::None)
        return;
    file_.out() << text << "\r\n";
    if (signer_) {
        signer_->update(text);
        signer_->update("\r\n");
    }
    ++lines_;
}

bool Output::close() {
    if (opened_ != ecf::Err::None)
        return false;
    if (signer_) {
        const std::string ead = signer_->finish();
        // An empty signature drops the file instead of committing it unsigned.
        if (ead.empty()) {
            abandon();
            return false;
        }
        file_.out() << ead << "\r\n";
    }
    return file_.commit();
}

void Output::abandon() {
    file_.discard();
}

ecf::Err Output::finish(bool read) {
    if (opened_ != ecf::Err::None)
        return opened_;
    if (read && fieldOverflows() != overflowsAtStart_) {
        abandon();
        return ecf::Err::ValueBeyondField;
    }
    // When the memory was not read whole, the memory is blamed if the stream is still good, else
    // the file.
    if (!read) {
        const bool written = good();
        abandon();
        return written ? ecf::Err::MemoryFault : ecf::Err::FileError;
    }
    return close() ? ecf::Err::None : ecf::Err::FileError;
}

bool makeFolder(const std::string &folder) {
    std::error_code ec;
    const std::string given = base::drivePath(folder);
    if (given.empty())
        return true;
    const std::filesystem::path p = platform::fsPath(given);
    if (std::filesystem::is_directory(p, ec))
        return true;
    std::filesystem::create_directories(p, ec);
    return std::filesystem::is_directory(p, ec);
}

} // namespace files
