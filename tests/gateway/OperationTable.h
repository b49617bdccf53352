#pragma once
// One row per operation: how to call it, what the library must receive, and the record
// and out-values that must come back. Every row runs with a successful and two failing
// results against the fake library.
#include "tests/gateway/OperationLog.h"

#include <functional>
#include <ostream>

namespace optest {

using Outs = std::vector<std::string>;

struct Op {
    const char *name;                   // test name
    std::function<int32_t(Outs &)> run; // calls the operation with the out-variables in Outs
    const char *function;               // the library entry point it must call
    std::string args;                   // what the library received (FakeTolvo's summary)
    std::string call;                   // the call text
    bool callerBuffers = false;         // out-texts the caller prepares (else the operation)
    std::vector<std::string> replies{}; // what the library writes into each out-text
    std::vector<int32_t> ints{};        // ... and into each out-integer
    std::string data{};                 // the data line of a successful call
    Outs outs{};                        // the out-values the caller gets back
};

class EveryOperation : public OperationTest, public ::testing::WithParamInterface<Op> {};

// Failures name the row instead of dumping its bytes.
inline void PrintTo(const Op &op, std::ostream *os) {
    *os << op.name;
}

inline std::string opName(const ::testing::TestParamInfo<Op> &info) {
    return info.param.name;
}

} // namespace optest
