#pragma once
// Sharing a subtotal discount or surcharge out over a document's items.
#include "emulator/model/Money.h"

#include <vector>

namespace ecf {

// Splits amount over the weights in proportion to them: each share is the floor of
// amount * weight / total (in 128 bits, so no product overflows), and the cents left go
// one each to the largest remainders (the earlier item on a tie). A zero weight gets
// nothing. When amount < total weight no share reaches its weight. Shares sum to amount;
// all zero when the weights are.
std::vector<Cents> shareOut(Cents amount, const std::vector<Cents> &weights);

} // namespace ecf
