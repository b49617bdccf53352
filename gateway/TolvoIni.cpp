/*
 * Finds the console's settings: TTolvoIni fixes its file at construction in the current directory,
 * while readSintegraPath reads the copy in the executable's folder, so the two can read different
 * files.
 */
#include "gateway/TolvoIni.h"

#include "base/ExeDir.h"
#include "base/IniProfile.h"
#include "gateway/ResultCheck.h"

#include <filesystem>
#include <system_error>

namespace gateway {

std::string currentDir() {
    std::error_code ec;
    // The error_code overload does not throw; on failure it yields an empty path, so the
    // constructor's file name becomes "/Tolvo.ini".
    return std::filesystem::current_path(ec).string();
}

TTolvoIni::TTolvoIni() : fileName_(currentDir() + "/Tolvo.ini") {}

std::string TTolvoIni::GetPathRFD() const {
    return base::iniReadString(fileName_, SecaoSistema, "PathRFD", currentDir());
}

std::string readSintegraPath() {
    return base::iniReadString(base::exeDir() + "/Tolvo.ini", SecaoSistema, "Path", "c:\\");
}

} // namespace gateway
