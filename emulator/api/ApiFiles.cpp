// The fiscal files: RFD by Z reduction or by movement dates.
#include "base/IniProfile.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/files/Rfd.h"
#include "emulator/include/tolvo.h"

#include <filesystem>

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

namespace {

// The console's own rule: "PathRFD" of Tolvo.ini in the working folder, else that folder.
std::string rfdFolder(const Session &s) {
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    return base::iniReadString(s.iniPath, "Sistema", "PathRFD", here);
}

} // namespace

extern "C" {

TOLVO_API RFD_ConvertedaMFD(const char *crz) {
    const std::string text = in(crz);
    // Writing the files may make and keep the printer's key pair: a command that writes.
    return run(Kind::Control, [&](Session &s) {
        const auto n = ecf::parseCount(text);
        if (!n || *n < 1)
            return Err::InvalidParameter;
        std::vector<ecf::ZRecord> z;
        if (!s.store->zByNumber(int32_t(*n), int32_t(*n), z))
            return Err::MemoryFault;
        return files::writeRfdDays(*s.store, s.ecf.s, z, rfdFolder(s));
    });
}

TOLVO_API RFD_ConvertedaMFDData(const char *initialDate, const char *finalDate) {
    const std::string a = in(initialDate), b = in(finalDate);
    return run(Kind::Control, [&](Session &s) {
        const auto first = ecf::parseDate(a), last = ecf::parseDate(b);
        if (!first || !last || *first > *last)
            return Err::InvalidParameter;
        std::vector<ecf::ZRecord> z;
        if (!s.store->zByDate(*first, *last, z))
            return Err::MemoryFault;
        return files::writeRfdDays(*s.store, s.ecf.s, z, rfdFolder(s));
    });
}

} // extern "C"
