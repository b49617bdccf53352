#include "emulator/files/DetailTape.h"

#include "base/DrivePath.h"
#include "base/Platform.h"
#include "emulator/files/SafeFile.h"
#include "emulator/model/Printable.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

using ecf::Err;

namespace files {
namespace {

const char *const kRawHeader = "TOLVO-MFD 1";

} // namespace

Err parseRange(const std::string &kind, const std::string &a, const std::string &b, const std::string &owner,
               Range &r) {
    if (!owner.empty() && !ecf::parseCount(owner))
        return Err::InvalidParameter;
    if (kind.empty() || kind == "0")
        return Err::None;
    std::optional<int64_t> x, y;
    if (kind == "1") {
        r.kind = Range::Dates;
        if (auto d = ecf::parseDate(a))
            x = *d;
        if (auto d = ecf::parseDate(b))
            y = *d;
    } else if (kind == "2") {
        r.kind = Range::Coos;
        x = ecf::parseCount(a);
        y = ecf::parseCount(b);
    } else {
        return Err::InvalidParameter;
    }
    if (!x || !y || *x > *y)
        return Err::InvalidParameter;
    r.first = int32_t(*x);
    r.last = int32_t(*y);
    return Err::None;
}

namespace {

// The date of a tape line's "yyyy-mm-dd hh:mm:ss" as yyyymmdd; nothing when it is not one.
std::optional<int32_t> tapeDate(const std::string &at) {
    if (at.size() < 10 || at[4] != '-' || at[7] != '-')
        return std::nullopt;
    int32_t d = 0;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (at[i] < '0' || at[i] > '9')
            return std::nullopt;
        d = d * 10 + (at[i] - '0');
    }
    return d;
}

// Whether a line falls in the range; a line whose date cannot be read fails a date range.
std::optional<bool> inRange(const Range &r, const memory::TapeLine &l) {
    if (r.kind == Range::Coos)
        return l.coo >= r.first && l.coo <= r.last;
    if (r.kind == Range::Dates) {
        const auto d = tapeDate(l.at);
        if (!d)
            return std::nullopt;
        return *d >= r.first && *d <= r.last;
    }
    return true;
}

} // namespace

Err downloadTape(memory::Store &store, const std::string &serial, const Range &r, const std::string &path) {
    // Lines go straight from the memory to the file: a whole tape never sits in memory.
    const auto range = r.kind == Range::Whole   ? memory::Store::Span::Whole
                       : r.kind == Range::Dates ? memory::Store::Span::Dates
                                                : memory::Store::Span::Coos;
    SafeFile file;
    if (Err e = file.open(path); e != Err::None)
        return e;
    std::ostream &out = file.out();
    out << kRawHeader << '|' << serial << '\n';
    bool any = false;
    const bool read = store.forEachTapeLine(range, r.first, r.last, [&](const memory::TapeLine &l) {
        any = true;
        // A line an older version let a line break into is written on one line all the same.
        out << l.coo << '|' << l.at << '|' << (l.bold ? 'E' : 'N') << '|';
        if (ecf::printable(l.text))
            out << l.text << '\n';
        else
            out << ecf::blanked(l.text) << '\n';
        return out.good();
    });
    // Only a range with lines replaces the file.
    if (!read)
        return out.good() ? Err::MemoryFault : Err::FileError;
    if (!any)
        return Err::NoData;
    return file.commit() ? Err::None : Err::FileError;
}

Err checkDownload(const std::string &src, const std::string &serial) {
    std::ifstream raw(platform::fsPath(base::drivePath(src)), std::ios::binary);
    std::string line;
    if (!raw)
        return Err::SourceUnreadable;
    if (!std::getline(raw, line) || line.rfind(std::string(kRawHeader) + "|", 0) != 0)
        return Err::NotTapeDownload;
    const bool ours = line.substr(std::strlen(kRawHeader) + 1) == serial;
    // Every line: COO|date time|E or N|text. A line of another shape after a good one is the rest
    // of its text, cut by a line break an older version let onto the tape; so the first line
    // tells, and a download of years is not read through to find it out.
    if (std::getline(raw, line)) {
        const size_t p1 = line.find('|'), p2 = line.find('|', p1 + 1), p3 = line.find('|', p2 + 1);
        const bool shaped = p1 != std::string::npos && p2 != std::string::npos && p3 != std::string::npos &&
                            ecf::parseCount(line.substr(0, p1)) && p3 == p2 + 2;
        if (!shaped)
            return Err::NotTapeDownload;
    }
    return ours ? Err::None : Err::OtherPrinter;
}

Err formatTape(const std::string &src, const std::string &dst, const Range &r) {
    std::ifstream raw(platform::fsPath(base::drivePath(src)), std::ios::binary);
    std::string line;
    if (!raw || !std::getline(raw, line) || line.rfind(kRawHeader, 0) != 0)
        return Err::FileError;
    std::ostringstream text;
    int32_t lastCoo = -1;
    // A line of another shape is the rest of the line before it, cut by a line break an older
    // version let onto the tape: it goes with that line, and never stops the others.
    bool any = false, previousWanted = false;
    while (std::getline(raw, line)) {
        memory::TapeLine l;
        const size_t p1 = line.find('|'), p2 = line.find('|', p1 + 1), p3 = line.find('|', p2 + 1);
        const auto coo = p1 == std::string::npos ? std::nullopt : ecf::parseCount(line.substr(0, p1));
        if (p2 == std::string::npos || p3 == std::string::npos || !coo) {
            if (!any)
                return Err::FileError;
            if (previousWanted)
                text << ecf::blanked(line) << '\n';
            continue;
        }
        any = true;
        l.coo = int32_t(*coo);
        l.at = line.substr(p1 + 1, p2 - p1 - 1);
        l.text = line.substr(p3 + 1);
        const auto wanted = inRange(r, l);
        if (!wanted)
            return Err::FileError;
        previousWanted = *wanted;
        if (!*wanted)
            continue;
        if (lastCoo != -1 && l.coo != lastCoo)
            text << '\n';
        lastCoo = l.coo;
        text << ecf::blanked(l.text) << '\n';
    }
    SafeFile out;
    if (Err e = out.open(dst); e != Err::None)
        return e;
    out.out() << text.str();
    return out.commit() ? Err::None : Err::FileError;
}

} // namespace files
