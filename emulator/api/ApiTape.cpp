// The detail tape: raw download and its readable form.
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/files/DetailTape.h"
#include "emulator/include/tolvo.h"

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

namespace {
// Both tape commands use this text when parseRange refuses the kind or the bounds.
const char *const kRangeText = "Intervalo: tipo 0 (tudo), 1 (datas) ou 2 (COO), do inicial ao final";
}

extern "C" {

TOLVO_API Tolvo_DownloadMFD(const char *file, const char *kind, const char *initial, const char *final,
                            const char *owner) {
    return api::guard([&]() -> int32_t {
        // File names go through api::fileName, and the other arguments go through in().
        const std::string f = api::fileName(file), k = in(kind), a = in(initial), b = in(final),
                          o = in(owner);
        return run(Kind::Query, [&](Session &s) {
            files::Range r;
            // An empty file name is refused before the range is parsed.
            if (f.empty())
                return s.ecf.badParameter("Arquivo: nome do arquivo");
            // Any error from parseRange is replaced by the shared range text, so the caller never
            // sees the specific reason.
            if (files::parseRange(k, a, b, o, r) != Err::None)
                return s.ecf.badParameter(kRangeText);
            // The download reads from the session's store and is stamped with the serial number.
            return files::downloadTape(*s.store, s.ecf.s.id.serial, r, f);
        });
    });
}

TOLVO_API Tolvo_FormatoDadosMFD(const char *sourceFile, const char *targetFile, const char *format,
                                const char *kind, const char *initial, const char *final, const char *owner) {
    return api::guard([&]() -> int32_t {
        const std::string src = api::fileName(sourceFile), dst = api::fileName(targetFile), fmt = in(format),
                          k = in(kind), a = in(initial), b = in(final), o = in(owner);
        return run(Kind::Query, [&](Session &s) {
            files::Range r;
            // The format must be empty or "0"; any other value is refused, as is a missing source
            // or target.
            if (src.empty() || dst.empty() || (!fmt.empty() && fmt != "0"))
                return s.ecf.badParameter("Arquivos: origem e destino; formato: 0");
            if (files::parseRange(k, a, b, o, r) != Err::None)
                return s.ecf.badParameter(kRangeText);
            // formatTape works from the source file given, not from the session's store.
            return files::formatTape(src, dst, r);
        });
    });
}

} // extern "C"
