#pragma once
// Block C of the SPED file from the printer: C400 and, per Z reduction, C405 with its day's
// PIS/COFINS (C410), partial totalizers (C420, with the day's items per totalizer in C425 for
// profile B), coupons and their items (C460/C470, profile A) and analytic records (C490).
// Items go at what they sold for, their share of the subtotal adjustments included, so every
// record adds up to the ones above it; PIS and COFINS are worked out item by item and summed.
#include "emulator/files/Sped.h"
#include "emulator/files/SpedLayout.h"
#include "emulator/memory/Store.h"
#include "emulator/model/State.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace files {

class SpedBlockC {
public:
    SpedBlockC(memory::Store &store, const ecf::State &s, const SpedRequest &req)
        : store_(store), s_(s), req_(req) {}
    // First pass over the period: the items block C will name and each day's sums.
    bool survey(const std::vector<ecf::ZRecord> &zs);
    // Item codes block C names, with the description of their first sale.
    const std::map<std::string, std::string> &catalogue() const { return catalogue_; }
    // Whether a C490 carries the observation code (block 0 then describes it in 0460).
    bool observed() const { return observed_; }
    // Writes the block from C001 to C990; false when the memory could not be read.
    bool write(SpedLines &sped, const std::vector<ecf::ZRecord> &zs);

private:
    struct Sum {
        int64_t qty = 0;
        ecf::Cents value = 0, pis = 0, cofins = 0;
    };
    struct Day {
        Sum total;
        std::map<std::pair<std::string, std::string>, Sum> items; // by totalizer and code
    };
    bool coupons(const ecf::ZRecord &z, const std::function<bool(const memory::DocRecord &)> &doc,
                 const std::function<bool(const memory::ItemRecord &)> &item);
    void reduction(SpedLines &sped, const ecf::ZRecord &z, const Day &day);
    bool documents(SpedLines &sped, const ecf::ZRecord &z);
    std::string pis(ecf::Cents v) const;
    std::string cofins(ecf::Cents v) const;

    memory::Store &store_;
    const ecf::State &s_;
    const SpedRequest &req_;
    std::map<std::string, std::string> catalogue_;
    std::vector<Day> days_; // one per Z of the period
    bool observed_ = false;
};

// The CST, CFOP and rate of an ICMS partial totalizer ("01T1800", "F1", "I1", "N1"); false for
// ISSQN and anything else.
struct Situation {
    std::string cst, cfop;
    int32_t pct = 0;
};
bool situationOf(const std::string &totalizer, const std::string &cfop, Situation &s);

} // namespace files
