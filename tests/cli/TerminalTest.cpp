// The terminal's buffer writes whole characters only: a Windows console gets each write as
// UTF-16, so a character cut in two between writes would show as two wrong ones.
#include "cli/Terminal.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalTest, HoldsBackACharacterCutAtTheEnd) {
    const struct {
        std::string text;
        size_t whole;
    } cases[] = {
        {"", 0},
        {"abc\n", 4},
        {"Mem\xC3\xB3ria", 8},    // ó whole
        {"Mem\xC3", 3},           // ó's lead byte alone
        {"a\xE2\x82\xAC", 4},     // € whole
        {"a\xE2\x82", 1},         // € cut after two of its three bytes
        {"a\xF0\x9F\x98", 1},     // a four-byte character cut after three
        {"a\xF0\x9F\x98\x80", 5}, // and whole
        {"\x80\x80\x80\x80", 4},  // stray continuation bytes go as they are
        {std::string(8191, 'x') + "\xC3", 8191},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cli::wholeCharacters(c.text), c.whole) << c.text.size() << " bytes";
}

} // namespace
