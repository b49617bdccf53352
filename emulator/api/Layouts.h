#pragma once
// The fixed layouts of the query answers and the status words.
#include "emulator/ecf/Ecf.h"

#include <cstdint>
#include <string>

namespace api {

// 16 rates of 4 digits separated by commas (79 characters).
std::string rateList(const ecf::Ecf &e);
// 30 names of 19 characters separated by commas (599 characters).
std::string nonFiscalNames(const ecf::Ecf &e);
// 20 methods: index, name (16), day total (14 digits), "1" when it allows a linked receipt.
std::string paymentMethods(const ecf::Ecf &e);
// Owner's cliché: its three lines of 48 characters.
std::string cliche(const ecf::Ecf &e);
// Partial totalizers (889): non-fiscal sales 406-615, discounts 617-630, surcharges
// 632-645, cancellations 647-660; tax totalizers before them.
std::string partialTotalizers(const ecf::Ecf &e);
// The 37 fields of the last Z, separated by commas.
std::string lastReduction(const ecf::Ecf &e);
// ddmmyyhhmmss
std::string lastDocumentTime(const ecf::Ecf &e);

int32_t extendedStatus(const ecf::Ecf &e);
int32_t indicators(const ecf::Ecf &e, bool paperEnd, bool intervention);
int32_t fiscalFlags(const ecf::Ecf &e);

} // namespace api
