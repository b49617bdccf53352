#pragma once
// The detail tape as files: the raw download of the memory's paper roll (whole, by date or
// by COO) and its readable 48-column form.
#include "emulator/memory/Store.h"
#include "emulator/model/Errors.h"

#include <cstdint>
#include <string>

namespace files {

struct Range {
    enum Kind { Whole, Dates, Coos } kind = Whole;
    int32_t first = 0, last = 0; // yyyymmdd or COO numbers
};

// Kind "0" (or empty) whole memory, "1" dates, "2" COOs; the owner, when given, is a number.
ecf::Err parseRange(const std::string &kind, const std::string &first, const std::string &last,
                    const std::string &owner, Range &r);

// Writes the lines of the range to path in the raw format; NoData when there are none.
ecf::Err downloadTape(memory::Store &store, const std::string &serial, const Range &r,
                      const std::string &path);

// Whether a file is a whole raw download made by the printer of this serial: SourceUnreadable
// when it cannot be read, NotTapeDownload when it is no download, OtherPrinter when another's.
ecf::Err checkDownload(const std::string &rawPath, const std::string &serial);

// Turns a raw download into readable text, keeping the lines of the range.
ecf::Err formatTape(const std::string &rawPath, const std::string &textPath, const Range &r);

} // namespace files
