#pragma once
// Who may open a file, told and changed as each system keeps it: the mode bits on POSIX, the
// access list on Windows. For the tests of files the printer keeps to their owner.
#include <string>

namespace testsupport {

// The file's access in the system's own words: the mode in octal ("600") on POSIX, the access
// list in SDDL on Windows; empty when there is no such file.
std::string access(const std::string &path);
// Its owner's alone: mode 600; an access list that admits the current user and nobody else (but
// the system itself).
bool ownerOnly(const std::string &path);
// Readable by others too, as a file made before the printer kept its files to their owner:
// mode 644; an access list handed down from the folder that also lets everyone read.
bool openToOthers(const std::string &path);
// The access a new file made by this program in the working folder gets.
std::string newFileAccess();
// Nobody may write to it (mode 444; the read-only attribute), or the owner may again.
bool readOnly(const std::string &path, bool on);
// Whether that keeps this program from writing: not for the superuser on POSIX, nor under a
// wine run by the superuser.
bool readOnlyHolds();

} // namespace testsupport
