#include "desktop/WorkFolder.h"

#include "base/ExeDir.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace desktop {
namespace {

// Set by the build from the install layout: the library's and the data's folders as seen
// from the programs' folder.
constexpr const char *kLibFromBin = DEMOZEL_LIB_FROM_BIN;
constexpr const char *kDataFromBin = DEMOZEL_DATA_FROM_BIN;

std::string absoluteEnv(const char *name) {
    const char *v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string homeFolder() {
    std::string home = absoluteEnv("HOME");
    if (home.empty())
        if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    return home;
}

std::string failure(const char *what, const fs::path &path, const std::error_code &ec) {
    return std::string(what) + " " + path.string() + ": " + ec.message();
}

} // namespace

bool installed() {
    std::error_code ec;
    return !fs::exists(fs::path(base::binaryDir()) / "libtolvo.so", ec);
}

std::string libraryPath() {
    const fs::path bin = base::binaryDir();
    if (!installed())
        return (bin / "libtolvo.so").string();
    return (bin / kLibFromBin / "libtolvo.so.1").lexically_normal().string();
}

std::string samplesFolder() {
    return (fs::path(base::binaryDir()) / kDataFromBin / "demozel" / "samples").lexically_normal().string();
}

std::string workFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    std::string data = absoluteEnv("XDG_DATA_HOME");
    if (data.empty())
        data = homeFolder() + "/.local/share";
    return data + "/demozel";
}

bool setUpWorkFolder(const std::string &samples, const std::string &folder, std::string &error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = failure("Não foi possível criar a pasta de trabalho", folder,
                        ec ? ec : std::make_error_code(std::errc::not_a_directory));
        return false;
    }
    fs::directory_iterator it(samples, ec);
    if (ec) {
        error = failure("Não foi possível ler os exemplos em", samples, ec);
        return false;
    }
    for (const fs::directory_entry &sample : it) {
        if (!sample.is_regular_file(ec))
            continue;
        const fs::path target = fs::path(folder) / sample.path().filename();
        // Only what is missing: the operator's edits, and files deleted to get a sample back,
        // are the operator's.
        if (fs::exists(fs::symlink_status(target, ec)))
            continue;
        fs::copy_file(sample.path(), target, fs::copy_options::skip_existing, ec);
        if (ec) {
            error = failure("Não foi possível copiar o exemplo para", target, ec);
            return false;
        }
    }
    return true;
}

bool enterWorkFolder(const std::string &samples, const std::string &folder, std::string &error) {
    if (!setUpWorkFolder(samples, folder, error))
        return false;
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) {
        error = failure("Não foi possível entrar na pasta de trabalho", folder, ec);
        return false;
    }
    // The library, loaded later into this process, and the panel started from it see it too.
    setenv(base::kProgramDirVariable, fs::absolute(folder).c_str(), 1);
    return true;
}

bool enterWorkFolder(std::string &error) {
    return !installed() || enterWorkFolder(samplesFolder(), workFolder(), error);
}

} // namespace desktop
