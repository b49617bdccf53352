#pragma once
// The audit behind `tolvo verificar`: the whole memory read in one transaction, nothing
// written, each rule the printer keeps checked against what the memory holds.
#include "emulator/memory/Store.h"

#include <string>
#include <vector>

namespace cli {

struct Check {
    std::string key;   // for scripts: "memoria_fiscal", "grande_total", ...
    std::string title; // what was checked, in the operator's words
    std::string note;  // what it covered ("3 reduções Z")
    std::vector<std::string> findings;
    int64_t unlisted = 0; // findings past the ones listed
    void find(std::string what);
};

// Every check in order; a memory that cannot be read at all is one finding.
std::vector<Check> audit(memory::Store &store);

} // namespace cli
