#pragma once
// The fiscal readings: the day's position (X reading and Z reduction share it) and the
// fiscal memory reading over a range of Z records.
#include "emulator/model/State.h"
#include "emulator/printout/Paper.h"

#include <vector>

namespace readings {

// The record a Z reduction writes into the fiscal memory, from the state before zeroing.
ecf::ZRecord makeZ(const ecf::State &s, const ecf::DateTime &now, int32_t movementDate);

// Body of an X reading or Z reduction: counters, totalizers, rates, non-fiscal
// totalizers, reports and payment methods.
void dayPosition(printout::Lines &out, const ecf::State &s, const ecf::ZRecord &z);

// Fiscal memory reading of the records given, complete or simplified.
void fiscalMemory(printout::Lines &out, const ecf::State &s, const std::vector<ecf::ZRecord> &records,
                  const std::string &range, bool complete);

// Text sent to the serial port: emphasised lines between ESC E and ESC F; a line ends
// with LF, or at the 48th column when it fills the width.
std::string serialText(const printout::Lines &lines);

} // namespace readings
