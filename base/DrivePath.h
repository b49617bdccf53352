#pragma once
// Windows paths such as "c:\LeituraMFD.txt" on this system: a drive letter stands for the
// current directory, and so does a leading backslash (the root of the current drive, as in
// "\Memorias.tdm"); backslashes become separators and doubled separators collapse. On
// Windows such a path is what it says and is given back as it is.
#include <string>

namespace base {

std::string drivePath(const std::string &windowsPath);

} // namespace base
