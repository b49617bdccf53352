#pragma once
#include <string>

namespace base {

// The folder of the running executable, without a trailing separator.
std::string exeDir();

} // namespace base
