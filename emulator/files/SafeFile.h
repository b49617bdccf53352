#pragma once
// The one way the printer writes a file: into a temporary file beside the target, synced, and
// renamed over the target only when whole, so a run that fails or is killed leaves the
// previous file as it was. A target that is a memory this program has open, or one of its
// journals, is refused before anything is touched.
#include "emulator/model/Errors.h"

#include <memory>
#include <ostream>
#include <string>

namespace files {

// Whether a target (a Windows form is mapped first) is an open memory or one of its journals.
bool isMemoryTarget(const std::string &target);

class SafeFile {
public:
    SafeFile();
    ~SafeFile(); // unfinished: the temporary file goes, the target stays as it was
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Maps a Windows form and makes the temporary file, its owner's alone until commit():
    // OutputIsMemory for a memory or one of its journals, FileError when no file can be made.
    ecf::Err open(const std::string &target);
    // The stream onto the temporary file.
    std::ostream &out();
    // Absolute names, for a writer that opens the temporary file by its name.
    const std::string &temporary() const;
    const std::string &target() const;
    // Flushes and syncs the file, gives it the mode of any new file, renames it over the
    // target and syncs the folder; false when a step fails (the target is then as it was).
    bool commit();
    void discard();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace files
