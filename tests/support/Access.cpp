/*
 * Probes whether read-only really blocks writes: writes a scratch file, locks it, tries appending,
 * then unlocks and deletes it.
 */
#include "tests/support/Access.h"

#include <cstdio>
#include <fstream>

namespace testsupport {

bool readOnlyHolds() {
    const char *probe = ".read-only-probe";
    std::ofstream(probe) << "x";
    readOnly(probe, true);
    const bool writable = std::ofstream(probe, std::ios::app).good();
    readOnly(probe, false);
    std::remove(probe);
    return !writable;
}

} // namespace testsupport
