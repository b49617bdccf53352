#pragma once
// What the status bar's ACK, ST1 and ST2 mean, bit by bit, for its tooltip.
#include <QString>
#include <cstdint>

namespace forms {

// One bit of ST1 or ST2, as the printer status dialog names it.
struct StatusBit {
    int byte; // 1 for ST1, 2 for ST2
    int32_t weight;
    const char *caption; // UTF-8
};
extern const StatusBit kStatusBits[16];

// The tooltip: the acknowledge byte in words, then each byte's set bits, heaviest first.
QString statusTip(int32_t ack, int32_t st1, int32_t st2);

} // namespace forms
