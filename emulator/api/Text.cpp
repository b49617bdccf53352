/*
 * Moves text across the C boundary: inputs are read with a bounded scan and a null counts as
 * empty, file names go from cp1252 to UTF-8, outputs are capped and zero-ended, and long paths
 * keep both of their ends.
 */
#include "emulator/api/Text.h"

#include "base/Cp1252.h"

#include <cstring>

namespace api {

std::string in(const char *text) {
    if (!text)
        return {};
    // Bounded scan: a text without its zero must not walk us off into the heap.
    return std::string(text, strnlen(text, kMaxInput));
}

std::string fileName(const char *text) {
    return base::cp1252ToUtf8(in(text));
}

void out(char *buffer, std::size_t maxLen, std::string_view text) {
    if (!buffer)
        return;
    const std::size_t n = text.size() < maxLen ? text.size() : maxLen;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

std::string middleCut(std::string_view text, std::size_t max) {
    if (text.size() <= max)
        return std::string(text);
    if (max == 0)
        return {};
    // With max 10: keep is 9, head 3 and tail 6, so the result is 3 bytes, the one-byte ellipsis
    // and the last 6 bytes, 10 in all.
    const std::size_t keep = max - 1, head = keep / 3, tail = keep - head;
    return std::string(text.substr(0, head)) + '\x85' + std::string(text.substr(text.size() - tail));
}

std::string cp(std::string_view utf8) {
    return base::utf8ToCp1252(utf8);
}

} // namespace api
