#pragma once
// Where an installed console and panel work. Run from the build folder or from run/, the
// program has its library beside it and works where it was started, as ever. Installed, its
// own folder is a system one: it works in a per-user folder instead, set up with the samples
// on first use and kept afterwards, so Tolvo.ini, the call logs, the printer's memory, the
// serial capture and every file the printer writes land there.
#include <string>

namespace desktop {

// True when the library is not beside the running program.
bool installed();
// The library to load: the one beside the program, else the installed one.
std::string libraryPath();
// The installed samples (Tolvo.ini, Cheques.ini).
std::string samplesFolder();
// The per-user working folder: $XDG_DATA_HOME/demozel, by default ~/.local/share/demozel.
std::string workFolder();

// Creates the folder if needed and copies into it every sample it does not hold yet; what
// is already there stays as it is. False with the reason, naming the path, on failure.
bool setUpWorkFolder(const std::string &samples, const std::string &folder, std::string &error);
// Sets the folder up, makes it the current folder and the one that stands for the program's
// own (base::exeDir()).
bool enterWorkFolder(const std::string &samples, const std::string &folder, std::string &error);
// enterWorkFolder(samplesFolder(), workFolder()) when installed; nothing otherwise.
bool enterWorkFolder(std::string &error);

} // namespace desktop
