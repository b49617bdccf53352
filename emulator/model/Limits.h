#pragma once
// What the printer takes, bounded by the narrowest field of the fiscal files that must hold it
// (RFD of Ato COTEPE/ICMS 17/04, Sintegra, SPED): a value beyond is refused when it is typed or
// when it would arise, never cut when a file is written.
#include "emulator/model/Money.h"

#include <cstdint>
#include <string>

namespace ecf {

// An amount of one document, item or payment: 999.999.999,99 (the printer's own width).
constexpr Cents kMaxAmount = 99999999999;
// An item's discount or surcharge (E15, 8 digits): 999.999,99.
constexpr Cents kMaxItemAdjustment = 99999999;
// A unit price (E15, 8 digits): 999.999,99 with two decimals, 99.999,999 with three; and a
// quantity (E15, 7 digits): 9999,999. Both in thousandths.
constexpr int64_t kMaxUnit2 = 999999990, kMaxUnit3 = 99999999, kMaxQuantity = 9999999;
// What one day may move in each partial totalizer (Sintegra 60A, 12 digits): 9.999.999.999,99.
// Every partial totalizer, discount and cancellation of a day is part of its venda bruta, and
// every non-fiscal one part of the day's non-fiscal gross, so those two are held to it.
constexpr Cents kMaxDay = 999999999999;
// The grand total (Sintegra 60M, 16 digits).
constexpr Cents kMaxGrandTotal = 9999999999999999;
// A payment method's day, or the day's change (14 digits in the queries and the Z data).
constexpr Cents kMaxDayPayments = 99999999999999;

// Counters wrap to 1 after the largest number of their width, as a printer's do: COO, CCF,
// GNF, GRG and CFD have six digits; CDC, CFC, NFC, CCDC and the specific CON and CER four.
constexpr int32_t kMaxCounter = 999999, kMaxShortCounter = 9999;
inline void advance(int32_t &counter, int32_t max = kMaxCounter) {
    counter = counter >= max || counter < 0 ? 1 : counter + 1;
}
// A counter recorded past its width (by an older version that did not wrap), as it now wraps.
inline int32_t folded(int64_t counter, int32_t max) {
    return counter > max ? int32_t((counter - 1) % max + 1) : int32_t(counter);
}
// A counter's digits in a field of 4 or 6 (a Z record of an older version may hold more).
inline std::string counterDigits(int64_t counter, int width) {
    return digits(folded(counter, width == 4 ? kMaxShortCounter : kMaxCounter), width);
}

} // namespace ecf
