// The fiscal files: RFD by Z reduction or by movement dates, Sintegra and SPED.
#include "base/ExeDir.h"
#include "base/IniProfile.h"
#include "base/Platform.h"
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/files/DetailTape.h"
#include "emulator/files/Rfd.h"
#include "emulator/files/Sintegra.h"
#include "emulator/files/Sped.h"
#include "emulator/include/tolvo.h"
#include "emulator/memory/Settings.h"
#include "emulator/model/Printable.h"

#include <filesystem>
#include <optional>

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

namespace {

// The console's own rule: "PathRFD" of Tolvo.ini in the working folder, else that folder.
std::string rfdFolder(const Session &s) {
    if (const auto folder = base::iniRead(s.iniPath, "Sistema", "PathRFD"))
        return memory::iniName(*folder);
    std::error_code ec;
    return platform::utf8(std::filesystem::current_path(ec));
}

// A bare file name goes to the folder of "Path" in the Tolvo.ini beside the program (the
// console's viewer looks there); a name with a folder is used as given.
std::string sintegraPath(const std::string &file) {
    if (file.find_first_of("/\\:") != std::string::npos)
        return file;
    return memory::iniName(base::iniReadString(platform::utf8(platform::fsPath(base::exeDir()) / "Tolvo.ini"),
                                               "Sistema", "Path", "c:\\")) +
           "\\" + file;
}

// A whole number of the given range written in decimal, nothing else.
std::optional<int> wholeIn(const std::string &text, int low, int high) {
    const auto n = ecf::parseCount(text);
    if (!n || text.empty() || text.find(' ') != std::string::npos || *n < low || *n > high)
        return std::nullopt;
    return int(*n);
}

} // namespace

extern "C" {

TOLVO_API RFD_ConvertedaMFD(const char *crz) {
    return api::guard([&]() -> int32_t {
        const std::string text = in(crz);
        // Writing the files may make and keep the printer's key pair: a command that writes.
        return run(Kind::Control, [&](Session &s) {
            const auto n = ecf::parseCount(text);
            if (!n || *n < 1)
                return s.ecf.badParameter("CRZ: número da redução Z, de 1 a 9999");
            std::vector<ecf::ZRecord> z;
            if (!s.store->zByNumber(int32_t(*n), int32_t(*n), z))
                return Err::MemoryFault;
            return files::writeRfdDays(*s.store, s.ecf.s, z, rfdFolder(s));
        });
    });
}

TOLVO_API RFD_ConvertedaMFDData(const char *initialDate, const char *finalDate) {
    return api::guard([&]() -> int32_t {
        const std::string a = in(initialDate), b = in(finalDate);
        return run(Kind::Control, [&](Session &s) {
            const auto first = ecf::parseDate(a), last = ecf::parseDate(b);
            if (!first || !last || *first > *last)
                return s.ecf.badParameter("Datas: ddmmaa, dd/mm/aa ou dd/mm/aaaa, a inicial até a final");
            std::vector<ecf::ZRecord> z;
            if (!s.store->zByDate(*first, *last, z))
                return Err::MemoryFault;
            return files::writeRfdDays(*s.store, s.ecf.s, z, rfdFolder(s));
        });
    });
}

TOLVO_API Tolvo_RelatorioSintegraMFD(int32_t mask, const char *file, const char *month, const char *year,
                                     const char *company, const char *street, const char *number,
                                     const char *complement, const char *district, const char *city,
                                     const char *postalCode, const char *phone, const char *fax,
                                     const char *contact) {
    return api::guard([&]() -> int32_t {
        const std::string f = api::fileName(file), m = in(month), y = in(year);
        const files::Informant who{in(company), in(street),     in(number), in(complement), in(district),
                                   in(city),    in(postalCode), in(phone),  in(fax),        in(contact)};
        return run(Kind::Query, [&](Session &s) {
            const auto mm = wholeIn(m, 1, 12), yy = wholeIn(y, 2000, 3000);
            if (f.empty())
                return s.ecf.badParameter("Arquivo: nome do arquivo");
            if (!mm || !yy)
                return s.ecf.badParameter("Mês: 1 a 12; ano: 2000 a 3000");
            // 0 asks for none of the optional records: 10, 11, 60M, 60A and 90 are always there.
            if (mask < 0 || (mask & ~(files::k60D | files::k60I | files::k60R)))
                return s.ecf.badParameter("Máscara: 0 ou soma de 4 (60D), 8 (60I) e 16 (60R)");
            if (const char *beyond = files::informantBeyond(who))
                return s.ecf.badParameter(beyond);
            return files::writeSintegra(*s.store, s.ecf.s, mask, *mm, *yy, who, sintegraPath(f));
        });
    });
}

TOLVO_API Tolvo_GeraRegistrosSpedMFD(const char *mfdFile, const char *targetFile, const char *initialDate,
                                     const char *finalDate, const char *profile, const char *cfop,
                                     const char *observationCode, const char *pisRate,
                                     const char *cofinsRate) {
    return api::guard([&]() -> int32_t {
        const std::string mfd = api::fileName(mfdFile), target = api::fileName(targetFile),
                          a = in(initialDate), b = in(finalDate), p = in(profile), c = in(cfop),
                          obs = in(observationCode), pis = in(pisRate), cofins = in(cofinsRate);
        // A profile it does not know has its own answer; everything else answers as every command.
        bool wrongProfile = false;
        const int32_t r = run(Kind::Query, [&](Session &s) {
            const auto first = ecf::parseDate(a), last = ecf::parseDate(b);
            const auto rate = [](const std::string &t) {
                const auto v = t.empty() ? std::optional<int64_t>(0) : ecf::parseDecimal(t, 4);
                return v && *v <= 1000000 ? v : std::nullopt;
            };
            const auto pisPct = rate(pis), cofinsPct = rate(cofins);
            if (mfd.empty())
                return s.ecf.badParameter("Arquivo MFD: nome do arquivo");
            if (target.empty())
                return s.ecf.badParameter("Arquivo de destino: nome do arquivo");
            if (!first || !last || *first > *last)
                return s.ecf.badParameter("Datas: ddmmaa, dd/mm/aa ou dd/mm/aaaa, a inicial até a final");
            if (p.size() != 1 || (p[0] != 'A' && p[0] != 'B' && p[0] != 'C')) {
                wrongProfile = true;
                return s.ecf.refuse(Err::WrongProfile, "Perfil: A, B ou C");
            }
            if (!c.empty() && !(c.size() == 4 && c[0] == '5' && ecf::parseCount(c)))
                return s.ecf.badParameter("CFOP: vazio ou 4 dígitos começando por 5");
            // The code goes between the bars of SPED's records.
            if (obs.size() > 6 || !ecf::printable(obs) || obs.find('|') != std::string::npos)
                return s.ecf.badParameter("Código da observação: até 6 caracteres imprimíveis, sem |");
            if (!pisPct)
                return s.ecf.badParameter("Alíquota do PIS: de 0 a 100, até 4 decimais");
            if (!cofinsPct)
                return s.ecf.badParameter("Alíquota da COFINS: de 0 a 100, até 4 decimais");
            if (Err e = files::checkDownload(mfd, s.ecf.s.id.serial); e != Err::None)
                return e;
            files::SpedRequest req;
            req.first = *first;
            req.last = *last;
            req.profile = p[0];
            if (!c.empty())
                req.cfop = c;
            req.observation = obs;
            req.pis = int32_t(*pisPct);
            req.cofins = int32_t(*cofinsPct);
            return files::writeSped(*s.store, s.ecf.s, req, target);
        });
        if (wrongProfile)
            return TOLVO_PERFIL_INCORRETO;
        // The console's SPED dialog shows its formatting box for -1 alone: a malformed field
        // answers -1 here, its text still naming the field.
        if (r == -2)
            return -1;
        // The file is written whatever the paper says.
        return r == -27 ? 1 : r;
    });
}

} // extern "C"
