#pragma once
// The memory file seen from outside, as another program (or an older library) would touch it.
#include <string>

namespace emutest {

// Runs SQL on the memory file; the SQLite result.
int sql(const std::string &path, const std::string &statement);
// The file's PRAGMA user_version (-1 when it cannot be read).
int userVersion(const std::string &path);

} // namespace emutest
