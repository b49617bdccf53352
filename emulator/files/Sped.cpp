#include "emulator/files/Sped.h"

#include "emulator/files/Fields.h"
#include "emulator/files/Output.h"
#include "emulator/files/Totalizers.h"

#include <map>
#include <vector>

using ecf::Err;

namespace files {
namespace {

// Amounts with a decimal comma and no thousands separator: 123456 with 2 -> "1234,56".
std::string dec(int64_t v, int decimals) {
    const bool negative = v < 0;
    std::string s = std::to_string(negative ? -v : v);
    if (int(s.size()) <= decimals)
        s.insert(0, size_t(decimals + 1) - s.size(), '0');
    s.insert(s.size() - size_t(decimals), ",");
    return (negative ? "-" : "") + s;
}

std::string ddmmyyyy(int32_t ymd) {
    const std::string d = num(ymd, 8);
    return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
}

// Tax situation of a totalizer for CST and CFOP: taxed, substitution, exempt, not levied.
struct Situation {
    std::string cst, cfop;
    int32_t pct = 0;
};

bool situationOf(const std::string &totalizer, const std::string &cfop, Situation &s) {
    if (totalizer.size() == 7 && totalizer[2] == 'T' && digitsOf(totalizer.substr(3)).size() == 4) {
        s = {"000", cfop, int32_t(std::stoi(totalizer.substr(3)))};
        return true;
    }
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

// Writes pipe-framed lines and keeps the counts block 9 and the block closings need.
class Sped {
public:
    explicit Sped(Output &out) : out_(out) {}
    // Texts lose any pipe or control byte, which would break the framing.
    void line(std::initializer_list<std::string> fields) {
        std::string l = "|";
        for (std::string f : fields) {
            for (char &c : f)
                if (c == '|' || static_cast<unsigned char>(c) < 32)
                    c = ' ';
            l += f + "|";
        }
        const std::string reg = *fields.begin();
        if (!count_[reg]++)
            order_.push_back(reg);
        ++block_[reg[0]];
        out_.line(l);
    }
    int64_t block(char b) const {
        const auto it = block_.find(b);
        return it == block_.end() ? 0 : it->second;
    }
    void close() {
        line({"C990", std::to_string(block('C') + 1)});
        line({"9001", "0"});
        // One 9900 per register present, counting 9900, 9990 and 9999 themselves too.
        for (const char *reg : {"9900", "9990", "9999"}) {
            order_.push_back(reg);
            count_[reg] = 1;
        }
        count_["9900"] = int64_t(order_.size());
        for (const auto &reg : order_) // in the order they appear in the file
            out_.line("|9900|" + reg + "|" + std::to_string(count_[reg]) + "|");
        block_['9'] += int64_t(order_.size());
        out_.line("|9990|" + std::to_string(block('9') + 2) + "|");
        out_.line("|9999|" + std::to_string(out_.lines() + 1) + "|");
    }

private:
    Output &out_;
    std::map<std::string, int64_t> count_;
    std::vector<std::string> order_;
    std::map<char, int64_t> block_;
};

} // namespace

Err writeSped(memory::Store &store, const ecf::State &s, const SpedRequest &req, const std::string &path) {
    std::vector<ecf::ZRecord> zs;
    if (!store.zByDate(req.first, req.last, zs))
        return Err::MemoryFault;
    Output out(path);
    if (Err e = out.opened(); e != Err::None)
        return e;
    const ecf::Identity &id = s.id;
    const std::string uf = stateOf(id.city);
    Sped sped(out);
    sped.line({"0000", "017", "0", ddmmyyyy(req.first), ddmmyyyy(req.last), id.owner, digitsOf(id.cnpj), "",
               uf, digitsOf(id.ie), "0000000", digitsOf(id.im), "", std::string(1, req.profile), "1"});
    sped.line({"0001", "1"});
    sped.line({"0990", std::to_string(sped.block('0') + 1)});
    sped.line({"C001", zs.empty() ? "1" : "0"});
    auto pis = [&](ecf::Cents v) { return req.pis ? dec(v * req.pis / 1000000, 2) : std::string(); };
    auto cofins = [&](ecf::Cents v) { return req.cofins ? dec(v * req.cofins / 1000000, 2) : std::string(); };
    bool read = true;
    if (!zs.empty())
        sped.line({"C400", "2D", id.model, id.serial, std::to_string(id.ecf)});
    for (const auto &z : zs) {
        int32_t before = 0;
        if (!store.cooBeforeZ(z.crz, before))
            return Err::MemoryFault;
        sped.line({"C405", ddmmyyyy(z.movementDate), std::to_string(z.cro), std::to_string(z.crz),
                   std::to_string(z.coo), dec(z.gt, 2), dec(z.grossSale, 2)});
        if (z.grossSale == 0)
            continue;
        std::map<std::string, std::pair<Situation, ecf::Cents>> analytic; // by CST + CFOP + rate
        for (const auto &t : zTotalizers(z)) {
            if (t.value == 0)
                continue;
            const bool taxed = t.slot >= 0 && t.slot < ecf::kRates;
            sped.line({"C420", taxed ? t.code.substr(2) : t.code, dec(t.value, 2),
                       taxed ? t.code.substr(0, 2) : "", ""});
            Situation sit;
            if (t.slot < 0 || t.iss || !situationOf(t.code, req.cfop, sit))
                continue;
            auto &a = analytic[sit.cst + sit.cfop + num(sit.pct, 4)];
            a.first = sit;
            a.second += t.value;
            if (req.profile == 'B')
                read =
                    read && store.itemSums(before + 1, z.coo, false, t.code, [&](const memory::ItemSum &m) {
                        sped.line(
                            {"C425", m.code, dec(m.qty, 3), "UN", dec(m.net, 2), pis(m.net), cofins(m.net)});
                        return out.good();
                    });
        }
        if (req.profile == 'A') {
            read = read &&
                   store.coupons(
                       before + 1, z.coo,
                       [&](const memory::DocRecord &d) {
                           if (d.cancelled) {
                               sped.line({"C460", "2D", "02", std::to_string(d.coo), "", "", "", "", "", ""});
                               return out.good();
                           }
                           const ecf::Cents total = d.subtotal - d.disc + d.surch;
                           const std::string buyer = digitsOf(d.customerId);
                           sped.line({"C460", "2D", "00", std::to_string(d.coo), ddmmyyyy(isoDate(d.at)),
                                      dec(total, 2), pis(total), cofins(total),
                                      buyer.size() == 11 || buyer.size() == 14 ? buyer : "",
                                      d.customerName.substr(0, 60)});
                           return out.good();
                       },
                       [&](const memory::ItemRecord &r) {
                           Situation sit;
                           if (r.docCancelled || r.item.cancelled || !situationOf(r.totalizer, req.cfop, sit))
                               return true;
                           const ecf::Cents net = r.item.net();
                           sped.line({"C470", r.item.code, dec(r.item.qty, 3), "", "UN", dec(net, 2), sit.cst,
                                      sit.cfop, dec(sit.pct, 2), pis(net), cofins(net)});
                           return out.good();
                       });
        }
        for (const auto &[key, a] : analytic) {
            const Situation &sit = a.first;
            const ecf::Cents base = sit.pct ? a.second : 0;
            sped.line({"C490", sit.cst, sit.cfop, dec(sit.pct, 2), dec(a.second, 2), dec(base, 2),
                       dec((base * sit.pct + 5000) / 10000, 2), req.observation});
        }
        if (!read)
            break;
    }
    sped.close();
    return out.finish(read);
}

} // namespace files
