#pragma once
// The bank list of the check dialog, read from the section headers of "Cheques.ini".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

// The text between each pair of brackets, in file order (cp1252, blanks kept). The content
// counts up to its first zero byte; brackets pair up in order whatever the lines: the n-th
// "[" with the n-th "]", a "]" standing before its "[" giving an empty name. The scan ends
// when either bracket runs out.
std::vector<std::string> bankNames(std::string_view content);

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string &path);

} // namespace dialogs
