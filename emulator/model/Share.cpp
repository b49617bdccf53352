/*
 * Largest-remainder split: each positive weight first gets the floor of its exact share, then the
 * cents still missing go one each to the largest remainders.
 */
#include "emulator/model/Share.h"

#include "emulator/model/Wide.h"

#include <algorithm>
#include <numeric>

namespace ecf {

std::vector<Cents> shareOut(Cents amount, const std::vector<Cents> &weights) {
    std::vector<Cents> shares(weights.size(), 0);
    Wide total = 0;
    for (Cents w : weights)
        total += w > 0 ? w : 0;
    // Negative weights count as zero. A non-positive amount, or no positive weight, leaves every
    // share at zero.
    if (total <= 0 || amount <= 0)
        return shares;
    std::vector<Wide> rest(weights.size(), 0);
    Cents given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        const Wide p = Wide::product(amount, weights[i]);
        shares[i] = Cents(p / total);
        rest[i] = p % total;
        given += shares[i];
    }
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // stable_sort keeps index order among equal remainders. Amount 10 over weights 1,1,1 floors to
    // 3,3,3 with remainder 1 each, so index 0 gets the last cent: 4,3,3.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rest[a] > rest[b]; });
    // Fewer cents are left than items with a remainder, so one pass hands them all out.
    for (size_t k = 0; k < order.size() && given < amount; ++k)
        if (rest[order[k]] > 0) {
            ++shares[order[k]];
            ++given;
        }
    return shares;
}

} // namespace ecf
