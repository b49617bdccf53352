#pragma once
// What the EFD ICMS/IPI layout of a period asks of a file: its version code (COD_VER of
// 0000), the blocks it holds and the fields that came and went. The public version table
// lives here and nowhere else.
#include "emulator/files/Output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace files {

struct SpedLayout {
    std::string version;      // COD_VER, three digits ("017")
    std::vector<char> blocks; // between 0 and 9, in file order: B? C D E G? H K? 1
    bool cest = false;        // 0200 ends with CEST (field 13)
};

// The layout of the file whose period starts on yyyymmdd.
SpedLayout spedLayout(int32_t firstDay);

// Field forms: amounts with a decimal comma and no thousands separator (123456 with 2 ->
// "1234,56"), dates ddmmyyyy.
std::string spedDecimal(int64_t v, int decimals);
std::string spedDate(int32_t ymd);

// Pipe-framed lines with the counts the block closings and block 9 need. Texts lose any
// pipe or control byte, which would break the framing.
class SpedLines {
public:
    explicit SpedLines(Output &out) : out_(out) {}
    void line(std::vector<std::string> fields);
    // Opens block b (its x001 record): IND_MOV 0 when data follows, 1 when it stays empty.
    void open(char b, bool data);
    // Closes block b with its line count (x990), opening and closing included.
    void close(char b);
    // Block 9: one 9900 per register written (in order of first appearance, 9900, 9990 and
    // 9999 included), then 9990 and 9999.
    void finish();

private:
    Output &out_;
    std::vector<std::pair<std::string, int64_t>> counts_; // register and lines, in file order
    size_t last_ = 0;                                     // where the last register counts
    int64_t block_ = 0;                                   // lines of the open block
};

} // namespace files
