#pragma once
#include <string>

namespace base {

// The folder of the running executable, without a trailing separator.
std::string binaryDir();

// The executable's folder as the program's files know it: the Tolvo.ini read beside the
// program and the printer's serial capture live there. An installed program's own folder is
// a system one, so the folder named by TOLVO_PROGRAM_DIR (absolute) stands for it when set;
// otherwise binaryDir().
std::string exeDir();

// The variable that names that folder; the library reads it too.
inline constexpr const char *kProgramDirVariable = "TOLVO_PROGRAM_DIR";

} // namespace base
