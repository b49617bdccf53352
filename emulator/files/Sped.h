#pragma once
// SPED Fiscal (EFD ICMS/IPI) block C records of the ECF, C400 to C490, in the frame of a
// file (0000, block openings and closings, block 9 with its counts), for the Z reductions
// of a period.
#include "emulator/ecf/Errors.h"
#include "emulator/ecf/State.h"
#include "emulator/memory/Store.h"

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
