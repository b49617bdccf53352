#pragma once
// Reads Windows profile (ini) files the way the profile functions do: section and key
// names compare without regard to case, the first match wins, blanks around names and
// values are ignored, and a key present with an empty value gives an empty text.
#include <optional>
#include <string>

namespace base {

// The value of key in section of the file at path, or nothing when the file, the
// section or the key is missing.
std::optional<std::string> iniRead(const std::string &path, const std::string &section,
                                   const std::string &key);

// As iniRead, with a default for the missing cases.
std::string iniReadString(const std::string &path, const std::string &section, const std::string &key,
                          const std::string &def);

} // namespace base
