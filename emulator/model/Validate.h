#pragma once
// Checks of a working memory and of a Z record read back from the file: every index in
// range, every count matching its rows, every amount within what the printer can hold.
// A value that fails is a damaged memory, never something to index arrays with.
#include "emulator/model/State.h"

#include <string>
#include <vector>

namespace ecf {

// The books of the day: every partial totalizer >= 0, and the GT's growth since the day
// began (venda bruta) equals the partial totalizers (surcharges are inside them) plus the
// discounts plus the cancellations, ICMS and ISSQN together; and every counter within its width.
bool booksBalance(const State &s, std::string &why);

// The day's and the grand total's values within the fields of the fiscal files (Limits.h).
bool withinFields(const State &s, std::string &why);

// olderLayout: a memory not yet brought to this layout, whose counters may have gone past
// their width.
bool validState(const State &s, const std::vector<Item> &items, std::string &why, bool olderLayout = false);
bool validZ(const ZRecord &z, std::string &why);
// yyyymmdd of a real calendar day (0 is not one).
bool validDate(int32_t yyyymmdd);

} // namespace ecf
