#pragma once
// The reading's rule for the serial capture, followed byte by byte with its column counter:
// a line feed ends a line, a line is cut after 48 columns, ESC goes with the byte after it.
// What follows the last line end is left in tail (the console shows it as a last line).
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> cutCaptureByRule(const std::string &bytes, std::string *tail = nullptr) {
    std::vector<std::string> lines;
    std::string line;
    size_t column = 1, i = 0;
    while (i < bytes.size()) {
        while (column <= 48 && i < bytes.size()) {
            if (bytes[i] == '\n') {
                column = 49;
                ++i;
            } else if (bytes[i] == '\x1b') {
                i += 2;
            } else {
                line += bytes[i++];
                ++column;
            }
        }
        if (column > 48) {
            lines.push_back(line);
            line.clear();
            column = 1;
        }
    }
    if (tail)
        *tail = line;
    return lines;
}

} // namespace testsupport
