/*
 * Writes block C from the printer's memory in two passes over the same Z list. survey reads each
 * day's coupons once to build the item catalogue, each day's PIS/COFINS sums and whether any C490
 * will carry the observation. write then emits each reduction's records, reading the coupons again
 * for profile A. survey must run first with the same Z vector, since write indexes days_ by
 * position.
 */
#include "emulator/files/SpedBlockC.h"

#include "emulator/files/Fields.h"
#include "emulator/files/Totalizers.h"
#include "emulator/model/Wide.h"

namespace files {
namespace {

// PIS or COFINS of a value at a rate in millionths (1,65 % = 16500), truncated to the cent.
ecf::Cents taxAt(ecf::Cents v, int32_t rate) {
    // Integer division truncates: 100,00 (10000 cents) at 16500 gives 165000000 / 1000000 = 165
    // cents.
    return ecf::Cents(ecf::Wide::product(v, rate) / 1000000);
}

} // namespace

bool situationOf(const std::string &totalizer, const std::string &cfop, Situation &s) {
    // A programmed ICMS rate such as "01T1800" takes the caller's CFOP and the rate from its last
    // four characters, 1800. An ISSQN code has S at position 2 and is refused here.
    if (totalizer.size() == 7 && totalizer[2] == 'T' && digitsOf(totalizer.substr(3)).size() == 4) {
        s = {"000", cfop, int32_t(std::stoi(totalizer.substr(3)))};
        return true;
    }
    // The fixed ICMS totalizers carry rate 0, and F1 gets its own CFOP whatever the request names.
    if (totalizer == "F1")
        s = {"060", "5405", 0};
    else if (totalizer == "I1")
        s = {"040", cfop, 0};
    else if (totalizer == "N1")
        s = {"041", cfop, 0};
    else
        return false;
    return true;
}

std::string SpedBlockC::pis(ecf::Cents v) const {
    return req_.pis ? spedDecimal(taxAt(v, req_.pis), 2) : std::string();
}

std::string SpedBlockC::cofins(ecf::Cents v) const {
    return req_.cofins ? spedDecimal(taxAt(v, req_.cofins), 2) : std::string();
}

// The coupons of a Z's movement day, each followed by its items.
bool SpedBlockC::coupons(const ecf::ZRecord &z, const std::function<bool(const memory::DocRecord &)> &doc,
                         const std::function<bool(const memory::ItemRecord &)> &item) {
    return store_.coupons(memory::DocRange::day(z.crz), doc, item);
}

bool SpedBlockC::survey(const std::vector<ecf::ZRecord> &zs) {
    // One Day per Z, left empty for days without sales or in profile C, so write finds a Z's sums
    // at the Z's own index.
    days_.assign(zs.size(), Day{});
    for (size_t k = 0; k < zs.size(); ++k) {
        const ecf::ZRecord &z = zs[k];
        if (z.grossSale == 0) // a day without sales has nothing below its C405
            continue;
        // Uses the filter of the C490 loop in write, so observed_ is true only when at least one
        // C490 will be written with the observation.
        for (const auto &t : zTotalizers(z)) {
            Situation sit;
            observed_ = observed_ || (t.value && !req_.observation.empty() && t.slot >= 0 && !t.iss &&
                                      situationOf(t.code, req_.cfop, sit));
        }
        // Profile C writes neither C410 nor any item record, so the coupons are not read.
        if (req_.profile == 'C')
            continue;
        Day &day = days_[k];
        const bool read = coupons(
            z, [](const memory::DocRecord &) { return true; },
            [&](const memory::ItemRecord &r) {
                Situation sit;
                // Cancelled items and coupons, and items under ISSQN or unrecognised totalizers,
                // add nothing; returning true keeps the reading going.
                if (r.docCancelled || r.item.cancelled || !situationOf(r.totalizer, req_.cfop, sit))
                    return true;
                const std::string code = itemCode(r.item.code);
                // emplace leaves an existing code untouched, so the first sale's description is
                // the one kept.
                catalogue_.emplace(code, r.item.code.empty() ? kNoCodeName : r.item.desc);
                const ecf::Cents v = r.sold();
                const Sum one{r.item.qty, v, taxAt(v, req_.pis), taxAt(v, req_.cofins)};
                // The same sums go to the day total (C410) and to the item's entry under its
                // totalizer (C425).
                for (Sum *sum : {&day.total, &day.items[{r.totalizer, code}]}) {
                    sum->qty += one.qty;
                    sum->value += one.value;
                    sum->pis += one.pis;
                    sum->cofins += one.cofins;
                }
                return true;
            });
        if (!read)
            return false;
    }
    return true;
}

// C405 and what hangs under it but the coupons: C410, C420 (with C425) and the C490 to follow.
void SpedBlockC::reduction(SpedLines &sped, const ecf::ZRecord &z, const Day &day) {
    sped.line({"C405", spedDate(z.movementDate), std::to_string(z.cro), std::to_string(z.crz),
               std::to_string(z.coo), spedDecimal(z.gt, 2), spedDecimal(z.grossSale, 2)});
    if (z.grossSale == 0)
        return;
    if (req_.profile != 'C' && (req_.pis || req_.cofins))
        sped.line({"C410", req_.pis ? spedDecimal(day.total.pis, 2) : "",
                   req_.cofins ? spedDecimal(day.total.cofins, 2) : ""});
    for (const auto &t : zTotalizers(z)) {
        if (t.value == 0)
            continue;
        // A programmed rate goes by its rate, its slot in NR_TOT telling apart two of one rate.
        const bool rated = t.slot >= 0 && t.slot < ecf::kRates;
        // "01T1800" gives the fields "T1800", its value, "01" and "ICMS 18,00%". A fixed or
        // adjustment totalizer such as "F1" or "DT" goes by its whole code, with the last two
        // fields empty.
        sped.line({"C420", rated ? t.code.substr(2) : t.code, spedDecimal(t.value, 2),
                   rated ? t.code.substr(0, 2) : "",
                   rated ? std::string(t.iss ? "ISSQN " : "ICMS ") + spedDecimal(t.pct, 2) + "%" : ""});
        if (req_.profile != 'B')
            continue;
        // The map is ordered by (totalizer, code), so lower_bound with an empty code finds the
        // totalizer's first item, and the loop stops at the next totalizer.
        for (auto it = day.items.lower_bound({t.code, ""});
             it != day.items.end() && it->first.first == t.code; ++it) {
            const Sum &m = it->second;
            sped.line({"C425", it->first.second, spedDecimal(m.qty, 3), "UN", spedDecimal(m.value, 2),
                       req_.pis ? spedDecimal(m.pis, 2) : "", req_.cofins ? spedDecimal(m.cofins, 2) : ""});
        }
    }
}

// C460 and C470 of the day's coupons. A coupon goes with its ICMS items only: ISSQN belongs
// to the municipality's books, not to this file, so a coupon of services alone is left out.
bool SpedBlockC::documents(SpedLines &sped, const ecf::ZRecord &z) {
    memory::DocRecord doc;
    std::vector<std::vector<std::string>> lines;
    // pending marks a coupon read but not yet written, icms that it had an ICMS item (cancelled or
    // not), and any that it had any item at all.
    bool pending = false, icms = false, any = false;
    ecf::Cents total = 0, pisSum = 0, cofinsSum = 0;
    auto flush = [&] {
        if (!pending)
            return;
        // A cancelled coupon is listed when it had ICMS items or no items. A live coupon is listed
        // only when it has an uncancelled ICMS item, whose C470 lines follow it.
        if (doc.cancelled && (icms || !any))
            sped.line({"C460", "2D", "02", std::to_string(doc.coo), "", "", "", "", "", ""});
        else if (!doc.cancelled && !lines.empty()) {
            const std::string buyer = digitsOf(doc.customerId);
            sped.line({"C460", "2D", "00", std::to_string(doc.coo), spedDate(isoDate(doc.at)),
                       spedDecimal(total, 2), req_.pis ? spedDecimal(pisSum, 2) : "",
                       req_.cofins ? spedDecimal(cofinsSum, 2) : "", validCpfCnpj(buyer) ? buyer : "",
                       doc.customerName.substr(0, 60)});
            for (auto &l : lines)
                sped.line(std::move(l));
        }
        lines.clear();
        pending = icms = any = false;
        total = pisSum = cofinsSum = 0;
    };
    const bool read = coupons(
        z,
        [&](const memory::DocRecord &d) {
            // Each coupon arrives followed by its items, so a new coupon closes the one before.
            flush();
            doc = d;
            pending = true;
            return true;
        },
        [&](const memory::ItemRecord &r) {
            Situation sit;
            any = true;
            if (!situationOf(r.totalizer, req_.cfop, sit))
                return true;
            // Set before the cancellation test, so a cancelled coupon of ICMS items still gets its
            // cancelled C460.
            icms = true;
            if (r.docCancelled || r.item.cancelled)
                return true;
            const ecf::Cents v = r.sold();
            total += v;
            pisSum += taxAt(v, req_.pis);
            cofinsSum += taxAt(v, req_.cofins);
            lines.push_back({"C470", itemCode(r.item.code), spedDecimal(r.item.qty, 3), "", "UN",
                             spedDecimal(v, 2), sit.cst, sit.cfop, spedDecimal(sit.pct, 2), pis(v),
                             cofins(v)});
            return true;
        });
    flush();
    return read;
}

bool SpedBlockC::write(SpedLines &sped, const std::vector<ecf::ZRecord> &zs) {
    sped.open('C', !zs.empty());
    if (!zs.empty())
        sped.line({"C400", "2D", s_.id.model, s_.id.serial, std::to_string(s_.id.ecf)});
    bool read = true;
    // The loop stops at the first failed read, but the block is still closed. writeSped then skips
    // block 9.
    for (size_t k = 0; k < zs.size() && read; ++k) {
        const ecf::ZRecord &z = zs[k];
        reduction(sped, z, days_[k]);
        if (z.grossSale == 0)
            continue;
        if (req_.profile == 'A')
            read = documents(sped, z);
        // One analytic record per CST, CFOP and rate, from the Z's own totalizers.
        std::map<std::string, std::pair<Situation, ecf::Cents>> analytic;
        for (const auto &t : zTotalizers(z)) {
            Situation sit;
            if (t.value == 0 || t.slot < 0 || t.iss || !situationOf(t.code, req_.cfop, sit))
                continue;
            // Padding the rate to four digits keeps the keys one width. Two slots of one rate and
            // CST merge into one record.
            auto &a = analytic[sit.cst + sit.cfop + num(sit.pct, 4)];
            a.first = sit;
            a.second += t.value;
        }
        for (const auto &[key, a] : analytic) {
            const Situation &sit = a.first;
            // Rate-0 situations report no base. The ICMS rounds half up: a base of 333 cents at
            // 1800 gives (599400 + 5000) / 10000 = 60 cents.
            const ecf::Cents base = sit.pct ? a.second : 0;
            sped.line({"C490", sit.cst, sit.cfop, spedDecimal(sit.pct, 2), spedDecimal(a.second, 2),
                       spedDecimal(base, 2), spedDecimal((base * sit.pct + 5000) / 10000, 2),
                       req_.observation});
        }
    }
    sped.close('C');
    return read;
}

} // namespace files
