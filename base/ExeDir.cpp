#include "base/ExeDir.h"

#include "base/Platform.h"

#include <filesystem>
#include <system_error>

namespace base {

std::string binaryDir() {
    const std::string exe = platform::programFile();
    std::error_code ec;
    if (exe.empty())
        return platform::utf8(std::filesystem::current_path(ec));
    return platform::utf8(platform::fsPath(exe).parent_path());
}

std::string exeDir() {
    // Read at every call: the console sets it once it has chosen its working folder.
    if (std::string d = platform::environment(kProgramDirVariable);
        !d.empty() && platform::fsPath(d).is_absolute()) {
        while (d.size() > 1 && (d.back() == '/' || d.back() == '\\'))
            d.pop_back();
        return d;
    }
    return binaryDir();
}

} // namespace base
