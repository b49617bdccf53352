/*
 * Reads and sets POSIX permission bits through stat, chmod and umask, giving modes as octal text.
 */
#include "tests/support/Access.h"

#include <cstdio>
#include <sys/stat.h>

namespace testsupport {

namespace {

int mode(const std::string &path) {
    struct stat st {};
    // Masks to the permission bits; -1 marks a file stat cannot read.
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

std::string access(const std::string &path) {
    const int m = mode(path);
    if (m < 0)
        return {};
    char octal[8];
    std::snprintf(octal, sizeof octal, "%o", unsigned(m));
    return octal;
}

bool ownerOnly(const std::string &path) {
    return mode(path) == 0600;
}

bool openToOthers(const std::string &path) {
    return ::chmod(path.c_str(), 0644) == 0;
}

std::string newFileAccess() {
    // umask is read by setting it, then restored; mask 022 yields 644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    char octal[8];
    std::snprintf(octal, sizeof octal, "%o", unsigned(0666 & ~mask));
    return octal;
}

bool readOnly(const std::string &path, bool on) {
    return ::chmod(path.c_str(), on ? 0444 : 0644) == 0;
}

} // namespace testsupport
