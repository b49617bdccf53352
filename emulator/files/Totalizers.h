#pragma once
// The partial totalizers of a Z reduction as the fiscal files list them.
#include "emulator/model/State.h"

#include <string>
#include <vector>

namespace files {

struct Totalizer {
    std::string code; // "01T1800", "F1", "DT", "Can-T", "OPNF" ...
    ecf::Cents value = 0;
    int slot = -1;    // the tax slot, -1 for discounts, surcharges, cancellations and OPNF
    int32_t pct = 0;  // the rate of a taxed slot, hundredths of a percent
    bool iss = false; // ISSQN rather than ICMS
};

// Programmed rates, F/I/N, DT/AT/Can-T and OPNF always; the ISSQN ones when the printer
// has an ISSQN rate or they moved. Sorted by code.
std::vector<Totalizer> zTotalizers(const ecf::ZRecord &z);

} // namespace files
