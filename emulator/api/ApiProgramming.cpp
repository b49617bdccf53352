// Programming commands and the document printer.
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/include/tolvo.h"
#include "emulator/printout/Check.h"

#include <variant>

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

extern "C" {

// The rate text is copied with in() before run starts, so the lambda only captures the copy; kind
// goes to programRate unchanged, and the Err that programRate returns is what run receives.
TOLVO_API Tolvo_ProgramaAliquota(const char *rate, int32_t kind) {
    return api::guard([&]() -> int32_t {
        const std::string r = in(rate);
        return run(Kind::Control, [&](Session &s) { return s.ecf.programRate(r, kind); });
    });
}

// Both texts pass to programMethod as given; the method itself judges the name and the
// allowsLinked value.
TOLVO_API Tolvo_ProgramaFormaPagamentoMFD(const char *name, const char *allowsLinked) {
    return api::guard([&]() -> int32_t {
        const std::string n = in(name), l = in(allowsLinked);
        return run(Kind::Control, [&](Session &s) { return s.ecf.programMethod(n, l); });
    });
}

TOLVO_API Tolvo_ProgramaHorarioVerao(void) {
    return api::guard([&]() -> int32_t {
        return run(Kind::Control, [](Session &s) {
            // The hour back must not come before the last line on paper, whatever printed it.
            int64_t last = 0;
            std::vector<memory::TapeLine> line;
            // If either read fails, the switch is never attempted and the command ends with
            // MemoryFault.
            if (!s.store->tapeLast(last) || !s.store->tapeAfter(last - 1, 1, line))
                return Err::MemoryFault;
            // When no line comes back, an empty text is passed, so switchDaylightSaving has no
            // earlier moment to respect.
            return s.ecf.switchDaylightSaving(line.empty() ? std::string() : line.front().at);
        });
    });
}

TOLVO_API Tolvo_NomeiaTotalizadorNaoSujeitoIcms(int32_t index, const char *name) {
    return api::guard([&]() -> int32_t {
        const std::string n = in(name);
        return run(Kind::Control, [&](Session &s) { return s.ecf.nameNonFiscal(index, n); });
    });
}

TOLVO_API Tolvo_NomeiaRelatorioGerencialMFD(const char *index, const char *name) {
    return api::guard([&]() -> int32_t {
        const std::string i = in(index), n = in(name);
        return run(Kind::Control, [&](Session &s) { return s.ecf.nameReport(i, n); });
    });
}

TOLVO_API Tolvo_NomeiaDepartamento(int32_t index, const char *name) {
    return api::guard([&]() -> int32_t {
        const std::string n = in(name);
        return run(Kind::Control, [&](Session &s) { return s.ecf.nameDepartment(index, n); });
    });
}

// Rounding and truncation share one setter: false selects rounding here, and true selects
// truncation below.
TOLVO_API Tolvo_ProgramaArredondamento(void) {
    return api::guard([&]() -> int32_t {
        return run(Kind::Control, [](Session &s) { return s.ecf.setTruncation(false); });
    });
}

TOLVO_API Tolvo_ProgramaTruncamento(void) {
    return api::guard([&]() -> int32_t {
        return run(Kind::Control, [](Session &s) { return s.ecf.setTruncation(true); });
    });
}

TOLVO_API Tolvo_AutenticacaoMFD(const char *lines, const char *text) {
    return api::guard([&]() -> int32_t {
        const std::string l = in(lines), t = in(text);
        return run(Kind::Print, [&](Session &s) { return s.ecf.authenticate(l, t); });
    });
}

TOLVO_API Tolvo_AcionaGuilhotinaMFD(int32_t cutType) {
    return api::guard(
        [&]() -> int32_t { return run(Kind::Print, [&](Session &s) { return s.ecf.cutPaper(cutType); }); });
}

// The last two parameters are unnamed and never read.
TOLVO_API Tolvo_ImprimeChequeMFD(const char *bank, const char *value, const char *payee, const char *city,
                                 const char *date, const char *message, const char *, const char *) {
    return api::guard([&]() -> int32_t {
        const std::string b = in(bank), v = in(value), p = in(payee), c = in(city), d = in(date),
                          m = in(message);
        return run(Kind::Print, [&](Session &s) {
            // The bank's layout comes from "Cheques.ini" in the working directory, read anew each time.
            const auto layout = printout::readCheckLayout("Cheques.ini", b);
            // readCheckLayout returns either an Err or a CheckLayout; an Err is returned as is and
            // nothing is printed.
            if (const Err *e = std::get_if<Err>(&layout))
                return *e;
            // Reached only when the variant holds a CheckLayout, so std::get cannot throw here.
            return s.ecf.check(std::get<printout::CheckLayout>(layout), v, p, c, d, m);
        });
    });
}

} // extern "C"
