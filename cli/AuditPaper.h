#pragma once
// The audit's reading of the documents one day at a time: each document's own sums, what the
// paper printed for it and for each Z against the records, the COO and CCF sequences, and each
// day's non-fiscal totals and payments against its documents.
#include "cli/Audit.h"
#include "emulator/model/State.h"

#include <vector>

namespace cli {

// The four checks, in order: "documentos", "papel", "sequencias", "nao_fiscais".
std::vector<Check> auditPaper(memory::Store &store, const ecf::State &s,
                              const std::vector<memory::Store::ZEntry> &zs);

} // namespace cli
