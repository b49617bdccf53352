#pragma once
// SPED Fiscal (EFD ICMS/IPI) file of the Z reductions of a period, as far as the printer
// knows it: 0000 with the owner's identity, block 0 with the units and items block C names,
// block C with the ECF records C400 to C490, every other block of the period's layout opened
// empty, and block 9 counting it all.
#include "emulator/memory/Store.h"
#include "emulator/model/Errors.h"
#include "emulator/model/State.h"

#include <string>

namespace files {

struct SpedRequest {
    int32_t first = 0, last = 0; // yyyymmdd
    char profile = 'A';          // A itemised coupons, B daily item summary, C totals only
    std::string cfop = "5102", observation;
    int32_t pis = 0, cofins = 0; // rates in hundredths of a thousandth of a percent (4 decimals)
};

ecf::Err writeSped(memory::Store &store, const ecf::State &s, const SpedRequest &req,
                   const std::string &path);

} // namespace files
