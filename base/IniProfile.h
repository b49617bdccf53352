#pragma once
// Reads Windows profile (ini) files the way the profile functions do: section and key
// names compare without regard to case, the first match wins, blanks around names and
// values are ignored, one pair of matching quotes ('...' or "...") around a value is
// dropped, and a key present with an empty value gives an empty text. A file
// saved with a UTF-8 byte-order mark is read without it; one saved as UTF-16 with its mark
// (little or big endian) is read as its text in Windows-1252, as the ANSI profile functions do.
#include <optional>
#include <string>

namespace base {

// A profile file read whole: missing (no file at the name) is not the same as unreadable
// (a folder of that name, no right to read it, a read error, a symbolic link to nothing).
struct IniFile {
    enum State { Read, Missing, Unreadable } state = Missing;
    std::string text;  // the file's bytes, without a byte-order mark
    std::string error; // why it could not be read (the system's words)
    int errnum = 0;    // and the system's error number
};
IniFile iniLoad(const std::string &path);

// The value of key in section of a file's text, or nothing when the section or the key is
// missing.
std::optional<std::string> iniValue(const std::string &text, const std::string &section,
                                    const std::string &key);

// The value of key in section of the file at path, or nothing when the file, the
// section or the key is missing (an unreadable file counts as missing here).
std::optional<std::string> iniRead(const std::string &path, const std::string &section,
                                   const std::string &key);

// As iniRead, with a default for the missing cases.
std::string iniReadString(const std::string &path, const std::string &section, const std::string &key,
                          const std::string &def);

} // namespace base
