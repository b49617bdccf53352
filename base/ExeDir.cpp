#include "base/ExeDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace base {

std::string binaryDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string exeDir() {
    // Read at every call: the console sets it once it has chosen its working folder.
    if (const char *dir = std::getenv(kProgramDirVariable); dir && dir[0] == '/') {
        std::string d(dir);
        while (d.size() > 1 && d.back() == '/')
            d.pop_back();
        return d;
    }
    return binaryDir();
}

} // namespace base
