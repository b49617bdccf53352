#pragma once
// "Tolvo.ini": the folders the console reads from the settings file.
#include <string>

namespace gateway {

// Binds to "Tolvo.ini" in the current directory (read anew at every use, nothing cached).
class TTolvoIni {
public:
    TTolvoIni();
    const std::string &FileName() const { return fileName_; }
    // "PathRFD" in "Sistema"; default the current directory at the moment of the call.
    std::string GetPathRFD() const;

private:
    std::string fileName_;
};

// The Sintegra folder: "Path" in "Sistema" of "Tolvo.ini" in the executable's folder,
// default "c:\".
std::string readSintegraPath();

// The current directory as the platform reports it.
std::string currentDir();

} // namespace gateway
