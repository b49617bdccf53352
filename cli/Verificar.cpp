// tolvo verificar: the audit, printed for a person or as JSON; status 0 only when all holds.
#include "cli/Args.h"
#include "cli/Audit.h"
#include "cli/Json.h"

#include <ostream>

namespace cli {
namespace {

// Each check prints [ok] when it has no findings, or else [ACHADO], its listed findings and a
// count of the unlisted ones; the closing line uses the singular only when the total is exactly 1.
void printText(std::ostream &o, const Context &c, const std::vector<Check> &checks, int64_t total) {
    o << "Memória: " << c.memory << " (lida sem gravar nada)\n";
    for (const auto &k : checks) {
        const bool ok = k.findings.empty();
        o << (ok ? "[ok]     " : "[ACHADO] ") << k.title << (k.note.empty() ? "" : ": " + k.note) << '\n';
        for (const auto &f : k.findings)
            o << "         - " << f << '\n';
        if (k.unlisted)
            o << "         - e mais " << k.unlisted << " do mesmo tipo\n";
    }
    o << (total == 0 ? std::string("Resultado: tudo confere\n")
                     : "Resultado: " + std::to_string(total) + (total == 1 ? " achado\n" : " achados\n"));
}

// Strings go through json::str, and a comma is written only before the second and later elements,
// so the arrays stay valid even with zero checks or findings.
void printJson(std::ostream &o, const Context &c, const std::vector<Check> &checks, int64_t total) {
    o << "{\n  \"memoria\": " << json::str(c.memory) << ",\n  \"confere\": " << json::boolean(total == 0)
      << ",\n  \"achados\": " << total << ",\n  \"verificacoes\": [";
    for (size_t i = 0; i < checks.size(); ++i) {
        const Check &k = checks[i];
        o << (i ? "," : "") << "\n    {\"nome\": " << json::str(k.key)
          << ", \"descricao\": " << json::str(k.title) << ", \"nota\": " << json::str(k.note)
          << ", \"confere\": " << json::boolean(k.findings.empty()) << ", \"achados\": [";
        for (size_t j = 0; j < k.findings.size(); ++j)
            o << (j ? ", " : "") << json::str(k.findings[j]);
        o << "], \"achados_nao_listados\": " << k.unlisted << "}";
    }
    o << "\n  ]\n}\n";
}

} // namespace

int verificar(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("verificar", args, {"--json"}, {});
    if (!a.rest.empty())
        throw Failure{kUsage, "verificar: argumento a mais: " + a.rest.front()};
    // A missing memory is nothing to audit; one that does not open is the first finding.
    mustExist(c);
    std::vector<Check> checks;
    std::unique_ptr<memory::Store> store;
    // An open or currency failure becomes a single "abertura" check instead of ending the command,
    // so a report and a nonzero status still come out.
    try {
        store = openToRead(c);
        mustBeCurrent(c, *store);
    } catch (const Failure &f) {
        store.reset();
        checks.push_back({"abertura", "Abertura da memória", "", {f.message}, 0});
    }
    // When the store opened, audit's checks replace the list entirely.
    if (store)
        checks = audit(*store);
    // Unlisted findings count too: 3 listed plus 7 unlisted make 10.
    int64_t total = 0;
    for (const auto &k : checks)
        total += int64_t(k.findings.size()) + k.unlisted;
    if (c.json || a.has("--json"))
        printJson(*c.out, c, checks, total);
    else
        printText(*c.out, c, checks, total);
    // Any finding, including a failed opening, gives kRefused instead of kOk.
    return total == 0 ? kOk : kRefused;
}

} // namespace cli
