#include "emulator/files/SpedLayout.h"

#include "emulator/files/Fields.h"

namespace files {
namespace {

// COD_VER by the first day of the period it applies to. After the last entry each year has
// had its own code, one more than the year before; a new entry here overrides that guess.
struct Version {
    int32_t from;
    int code;
};
constexpr Version kVersions[] = {
    {20080101, 1},  {20090101, 2},  {20100101, 3},  {20110101, 4},  {20120101, 5},
    {20120701, 6},  {20130101, 7},  {20140101, 8},  {20150101, 9},  {20160101, 10},
    {20170101, 11}, {20180101, 12}, {20190101, 13}, {20200101, 14}, {20210101, 15},
    {20220101, 16}, {20230101, 17}, {20240101, 18}, {20250101, 19},
};

// The version that brought each change into the layout.
constexpr int kBlockG = 4;  // CIAP, from 2011
constexpr int kBlockK = 9;  // production and stock, from 2015
constexpr int kBlockB = 13; // ISS of the Distrito Federal, from 2019
constexpr int kCest = 11;   // 0200 CEST, from 2017

} // namespace

SpedLayout spedLayout(int32_t firstDay) {
    int code = kVersions[0].code;
    for (const auto &v : kVersions)
        if (firstDay >= v.from)
            code = v.code;
    const Version &last = kVersions[std::size(kVersions) - 1];
    if (firstDay / 10000 > last.from / 10000)
        code = last.code + firstDay / 10000 - last.from / 10000;
    SpedLayout l;
    l.version = std::to_string(code);
    l.version.insert(0, 3 - l.version.size(), '0');
    if (code >= kBlockB)
        l.blocks.push_back('B');
    for (char b : {'C', 'D', 'E'})
        l.blocks.push_back(b);
    if (code >= kBlockG)
        l.blocks.push_back('G');
    l.blocks.push_back('H');
    if (code >= kBlockK)
        l.blocks.push_back('K');
    l.blocks.push_back('1');
    l.cest = code >= kCest;
    return l;
}

std::string spedDecimal(int64_t v, int decimals) {
    const bool negative = v < 0;
    std::string s = std::to_string(negative ? -v : v);
    if (int(s.size()) <= decimals)
        s.insert(0, size_t(decimals + 1) - s.size(), '0');
    s.insert(s.size() - size_t(decimals), ",");
    return (negative ? "-" : "") + s;
}

std::string spedDate(int32_t ymd) {
    const std::string d = num(ymd, 8);
    return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
}

void SpedLines::line(std::vector<std::string> fields) {
    std::string l = "|";
    for (std::string &f : fields) {
        for (char &c : f)
            if (c == '|' || static_cast<unsigned char>(c) < 32)
                c = ' ';
        l += f + "|";
    }
    const std::string &reg = fields.front();
    if (last_ >= counts_.size() || counts_[last_].first != reg) {
        last_ = 0;
        while (last_ < counts_.size() && counts_[last_].first != reg)
            ++last_;
        if (last_ == counts_.size())
            counts_.emplace_back(reg, 0);
    }
    ++counts_[last_].second;
    ++block_;
    out_.line(l);
}

void SpedLines::open(char b, bool data) {
    line({std::string(1, b) + "001", data ? "0" : "1"});
}

void SpedLines::close(char b) {
    line({std::string(1, b) + "990", std::to_string(block_ + 1)});
    block_ = 0; // 0000 belongs to block 0, so a block's count starts after the one before
}

void SpedLines::finish() {
    open('9', true);
    const auto present = counts_; // 9001 included; 9900 joins the list as it is written
    for (const auto &[reg, n] : present)
        line({"9900", reg, std::to_string(n)});
    line({"9900", "9900", std::to_string(present.size() + 3)}); // with 9900, 9990 and 9999
    line({"9900", "9990", "1"});
    line({"9900", "9999", "1"});
    line({"9990", std::to_string(block_ + 2)});
    out_.line("|9999|" + std::to_string(out_.lines() + 1) + "|");
}

} // namespace files
