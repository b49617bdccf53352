/*
 * Creates a new folder under the system temporary directory, open only to its owner, and makes it
 * the process's working directory; the destructor restores the previous working directory and
 * deletes the folder with everything in it. read and write take names relative to the folder and
 * copy bytes unchanged in binary mode. Each destructor restores what its own constructor found, so
 * instances that overlap must end in reverse order of creation.
 */
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path().string();
    // A new folder of a new name (create_directory answers false for one already there).
    std::random_device seed;
    std::mt19937_64 pick(seed());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (;;) {
        std::string name = "demozel-";
        for (int k = 0; k < 8; ++k)
            name += letters[pick() % (sizeof letters - 1)];
        const fs::path p = fs::temp_directory_path() / name;
        if (fs::create_directory(p)) {
            fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace);
            path_ = p.string();
            break;
        }
    }
    fs::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    // Restores owner permissions before remove_all, in case a test took them away; every call
    // takes an error_code so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string &name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    // A missing file leaves nothing to copy, so the result is empty.
    s << in.rdbuf();
    return s.str();
}

void TempDir::write(const std::string &name, const std::string &content) const {
    // The temporary stream is closed at the end of the statement, so the content is on disk when
    // write returns.
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}

} // namespace testsupport
