/*
 * Turns raw library answers into display text: trims control characters from both ends, joins
 * fixed 14-character sales pieces, and splits text on commas.
 */
#include "dialogs/status/QueryText.h"

namespace dialogs {

namespace {
constexpr size_t kSalesPiece = 14;

bool isControl(char c) {
    // The unsigned char cast keeps bytes of 128 and above from turning negative and being trimmed
    // as controls.
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

std::string trimControls(const std::string &s) {
    size_t from = 0, to = s.size();
    while (from < to && isControl(s[from]))
        ++from;
    while (to > from && isControl(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

std::string salesLine(const std::string &block) {
    std::string line;
    // Integer division drops any tail: a 30-character block gives 2 pieces, and its last 2
    // characters are lost.
    const size_t pieces = block.size() / kSalesPiece;
    for (size_t k = 0; k < pieces; ++k) {
        line += block.substr(k * kSalesPiece, kSalesPiece);
        line += " , ";
    }
    return line;
}

std::vector<std::string> commaFields(const std::string &text) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        // When no comma is found, comma is npos, and substr takes everything from `from` to the
        // end. Text "a,,b" gives "a", "" and "b".
        fields.push_back(trimControls(text.substr(from, comma - from)));
        if (comma == std::string::npos)
            return fields;
        from = comma + 1;
    }
}

} // namespace dialogs
