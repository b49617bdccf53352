/*
 * Lists a Z's partial totalizers. These are the programmed rate slots with a positive rate or a
 * value, the F/I/N slots, and the ICMS discount, surcharge and cancellation. Their ISSQN
 * counterparts are added only when some ISSQN rate or amount appears. The list ends with the sum
 * of the non-fiscal operations and is sorted by code.
 */
#include "emulator/files/Totalizers.h"

#include <algorithm>

namespace files {

std::vector<Totalizer> zTotalizers(const ecf::ZRecord &z) {
    std::vector<Totalizer> out;
    const ecf::Totals &t = z.totals;
    bool anyIss = false;
    for (int i = 0; i < ecf::kRates; ++i) {
        if (z.ratePct[i] <= 0 && t.slot[i] == 0)
            continue;
        anyIss = anyIss || z.rateIss[i];
        // Slot 0 at ICMS 18,00% (1800) gives "01T1800"; clamping keeps the rate to four digits.
        std::string pct = std::to_string(std::clamp(z.ratePct[i], 0, 9999));
        pct.insert(0, 4 - pct.size(), '0');
        out.push_back(
            {std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + (z.rateIss[i] ? "S" : "T") + pct,
             t.slot[i], i, z.ratePct[i], z.rateIss[i]});
    }
    anyIss = anyIss || t.slot[ecf::kFS] || t.slot[ecf::kIS] || t.slot[ecf::kNS] || t.disc[ecf::kIss] ||
             t.surch[ecf::kIss] || t.canc[ecf::kIss];
    const char *const fixed[] = {"F1", "I1", "N1", "FS1", "IS1", "NS1"};
    for (int i = 0; i < 6; ++i)
        if (i < 3 || anyIss)
            out.push_back({fixed[i], t.slot[ecf::kF + i], ecf::kF + i, 0, i >= 3});
    out.push_back({"DT", t.disc[ecf::kIcms], -1, 0, false});
    out.push_back({"AT", t.surch[ecf::kIcms], -1, 0, false});
    out.push_back({"Can-T", t.canc[ecf::kIcms], -1, 0, false});
    if (anyIss) {
        out.push_back({"DS", t.disc[ecf::kIss], -1, 0, true});
        out.push_back({"AS", t.surch[ecf::kIss], -1, 0, true});
        out.push_back({"Can-S", t.canc[ecf::kIss], -1, 0, true});
    }
    ecf::Cents opnf = 0;
    for (ecf::Cents v : z.nf)
        opnf += v;
    out.push_back({"OPNF", opnf, -1, 0, false});
    // Plain string order puts the numbered rate codes first, then the letter codes such as "AT",
    // "Can-T", "DT" and "F1".
    std::sort(out.begin(), out.end(), [](const Totalizer &a, const Totalizer &b) { return a.code < b.code; });
    return out;
}

} // namespace files
