#pragma once
// The fuzz target's two halves: the harness (its scratch folder, the memory, the checks after
// every command) and the commands an input runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// An out-buffer of exactly the documented size, so the address sanitizer catches any write
// past it.
struct Out {
    explicit Out(size_t len) : bytes(len + 1, ' ') { bytes[len] = 0; }
    char *data() { return bytes.data(); }
    std::vector<char> bytes;
};

// What the commands ask of the harness.
void moveClock(int64_t seconds);            // Tolvo.ini's clock adjustment grows
void flipSwitch(const char *name, bool on); // as the panel does, in the memory
void nearTheWrap(int32_t before);           // the memory's counters that many documents before their end
std::string target(const std::string &raw); // an output's file name, inside the scratch folder

// Runs one command: op picks it, a holds its nine arguments.
void run(uint8_t op, const std::vector<std::string> &a);

} // namespace fuzz
