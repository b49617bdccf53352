#include "emulator/files/Output.h"

#include "base/DrivePath.h"

#include <filesystem>

namespace files {

Output::Output(const std::string &path, Signer *signer)
    : path_(base::drivePath(path)), out_(path_, std::ios::binary | std::ios::trunc), signer_(signer) {}

void Output::line(const std::string &text) {
    out_ << text << "\r\n";
    if (signer_) {
        signer_->update(text);
        signer_->update("\r\n");
    }
    ++lines_;
}

bool Output::close() {
    if (signer_) {
        const std::string ead = signer_->finish();
        if (ead.empty())
            out_.setstate(std::ios::failbit);
        else
            out_ << ead << "\r\n";
    }
    out_.close();
    if (out_.fail()) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        return false;
    }
    return true;
}

void Output::abandon() {
    out_.close();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

ecf::Err Output::finish(bool read) {
    if (!read) {
        const bool written = out_.good();
        abandon();
        return written ? ecf::Err::MemoryFault : ecf::Err::FileError;
    }
    return close() ? ecf::Err::None : ecf::Err::FileError;
}

bool makeFolder(const std::string &folder) {
    std::error_code ec;
    const std::string p = base::drivePath(folder);
    if (p.empty() || std::filesystem::is_directory(p, ec))
        return true;
    std::filesystem::create_directories(p, ec);
    return std::filesystem::is_directory(p, ec);
}

} // namespace files
