#pragma once
// The port layer's side for a command-line program (tolvo): its arguments and its standard
// output and error, as UTF-8 text on both platforms. Kept apart from Platform.h so the printer's
// library never links what only a console program needs (on Windows, shell32's parser).
// PlatformPosixTerminal.cpp and PlatformWindowsTerminal.cpp implement it.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's arguments, the program's name first: argv itself on POSIX; on Windows read from
// the wide command line, as argv there holds the ANSI code page's stand-ins for what it lacks.
std::vector<std::string> programArguments(int argc, char **argv);

enum class Stream { Out, Err };

// Writes UTF-8 text to standard output or error: into a Windows console window as UTF-16, so
// every accent shows whatever the window's code page; into files and pipes (and on POSIX) the
// bytes as they are. False when the write failed.
bool writeStd(Stream stream, std::string_view utf8);
// Whether the stream reaches a terminal (a console window on Windows), not a file or a pipe.
bool isTerminal(Stream stream);

} // namespace platform
