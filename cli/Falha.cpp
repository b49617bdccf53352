// tolvo falha: the field faults armed in the memory (the answer lost after the printer acted, no
// answer at all, power lost part way through printing) and the printer's mechanics (a roll that ends, a slow
// printer), listed, armed, set and all undone at once, so a POS program's test suite starts each case clean.
#include "base/IniProfile.h"
#include "cli/Args.h"
#include "cli/Json.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace cli {
namespace {

// The kinds as tolvo names them, and as the memory keeps them.
struct KindName {
    // word is what the operator types and what the listing shows. kept is the string the memory
    // stores for the kind.
    const char *word, *kept, *caption;
};
// The only kinds arma accepts. armed() and wordOf() both search this table from the top.
constexpr KindName kKinds[] = {
    {"resposta-perdida", memory::kAnswerLost, "executa o comando e a resposta se perde"},
    {"sem-resposta", memory::kNoAnswer, "não responde e não executa o comando"},
    {"queda-de-energia", memory::kPowerCut, "a energia cai no meio da impressão e o comando não acontece"},
};

// A kept name that is not in kKinds lists as "desconhecida" rather than failing the listing.
const char *wordOf(const std::string &kept) {
    for (const auto &k : kKinds)
        if (kept == k.kept)
            return k.word;
    return "desconhecida";
}

// Parses base 10 with strtoll. It refuses an empty string, any trailing character (so "12x" fails)
// and anything outside [min, max]. Example: whole("--vezes", "0", 1, …) throws because 0 < 1. The
// message names the option and the accepted range.
int64_t whole(const std::string &what, const std::string &v, int64_t min, int64_t max) {
    char *end = nullptr;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    if (v.empty() || !end || *end || n < min || n > max)
        throw Failure{kUsage, "falha: " + what + " deve ser um número inteiro de " + std::to_string(min) +
                                  " a " + std::to_string(max) + ", não \"" + v + "\""};
    return n;
}

// A chance as "0,1", "0.1" or "10%".
double chanceOf(const std::string &typed) {
    // "10%" loses the sign and is divided by 100 below, giving 0.1. "0,25" becomes "0.25", since
    // strtod in the default C locale reads only the dot.
    std::string v = typed;
    bool percent = !v.empty() && v.back() == '%';
    if (percent)
        v.pop_back();
    for (char &ch : v)
        if (ch == ',')
            ch = '.';
    char *end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (percent)
        d /= 100;
    // The chance must lie in (0, 1]. The !(d > 0) form also refuses NaN. "%" alone leaves v empty
    // and is refused, while "100%" gives exactly 1.
    if (v.empty() || !end || *end || !(d > 0) || d > 1)
        throw Failure{kUsage,
                      "falha: --acaso deve ser uma chance entre 0 e 1 (0,1 ou 10%), não \"" + typed + "\""};
    return d;
}

// A fault with chance below 1 is random and shows its percent (formatted with %g), its seed and
// its draws. A certain fault shows its strikes, where 0 means always. Example: chance 0.1, seed 7,
// draws 3 and strikes 2 give "ao acaso, 10% (semente 7, 3 sorteios), mais 2 vezes". The function
// and the wait are then appended when set.
std::string describe(const memory::ArmedFault &f) {
    std::string d;
    if (f.chance < 1) {
        char pct[32];
        std::snprintf(pct, sizeof pct, "%g%%", f.chance * 100);
        d = std::string("ao acaso, ") + pct + " (semente " + std::to_string(f.seed) + ", " +
            std::to_string(f.draws) + " sorteios)";
    } else {
        d = f.strikes == 0 ? "sempre" : f.strikes == 1 ? "1 vez" : std::to_string(f.strikes) + " vezes";
    }
    if (f.chance < 1 && f.strikes > 0)
        d += ", mais " + (f.strikes == 1 ? std::string("1 vez") : std::to_string(f.strikes) + " vezes");
    if (!f.function.empty())
        d += ", em " + f.function;
    if (f.wait > 0)
        d += ", depois de " + std::to_string(f.wait) + (f.wait == 1 ? " comando" : " comandos");
    return d;
}

// A mechanic's effective value and whether it came from Tolvo.ini.
struct Mechanic {
    int64_t value = 0;
    bool ini = false; // the value comes from Tolvo.ini
};

// Reads the ini's mechanics again on every call. A value stored in the memory wins over the ini.
// An ini value counts as from the ini only when it is nonzero, so an ini zero reads like no
// setting. The used line count has no ini source at all.
void show(const Context &c, bool asJson, const std::vector<memory::ArmedFault> &faults,
          const std::map<std::string, int64_t> &stored) {
    const base::IniFile f = base::iniLoad(c.ini);
    if (f.state == base::IniFile::Unreadable)
        throw Failure{kRefused, "não foi possível ler " + c.ini + ": " + f.error};
    const memory::Mechanics ini = memory::iniMechanicsIn(f.text);
    auto get = [&](const char *name, int64_t fromIni) {
        const auto it = stored.find(name);
        return it != stored.end() ? Mechanic{it->second, false} : Mechanic{fromIni, fromIni != 0};
    };
    const Mechanic roll = get(memory::kRoll, ini.roll), used = get(memory::kRollUsed, 0),
                   speed = get(memory::kLinesPerSecond, ini.linesPerSecond),
                   latency = get(memory::kLatency, ini.latencyMs);
    std::ostream &o = *c.out;
    if (asJson) {
        o << "{\"falhas\": [";
        for (size_t i = 0; i < faults.size(); ++i) {
            const auto &a = faults[i];
            o << (i ? ",\n  " : "\n  ") << "{\"id\": " << a.id << ", \"tipo\": " << json::str(wordOf(a.kind))
              << ", \"vezes\": " << a.strikes << ", \"depois\": " << a.wait
              << ", \"funcao\": " << json::str(a.function) << ", \"acaso\": " << a.chance
              << ", \"semente\": " << a.seed << ", \"sorteios\": " << a.draws << "}";
        }
        // Speed and latency share one "ini" flag, which is true when either of them came from
        // Tolvo.ini.
        o << (faults.empty() ? "" : "\n ") << "],\n \"bobina\": {\"linhas\": " << roll.value
          << ", \"usadas\": " << used.value << ", \"ini\": " << json::boolean(roll.ini) << "},\n"
          << " \"velocidade\": {\"linhas_por_segundo\": " << speed.value
          << ", \"latencia_ms\": " << latency.value
          << ", \"ini\": " << json::boolean(speed.ini || latency.ini) << "}}\n";
        return;
    }
    if (faults.empty())
        o << "nenhuma falha armada\n";
    for (const auto &a : faults) {
        std::string word = wordOf(a.kind);
        // Pads the word to 18 columns so the descriptions line up. The longest word,
        // queda-de-energia, has 16 characters.
        word.resize(18, ' ');
        o << a.id << "  " << word << describe(a) << '\n';
    }
    const char *fromIni = "  (pelo Tolvo.ini)";
    // A roll of 0 lines means the roll never ends. A speed of 0 means printing is instant.
    if (roll.value > 0)
        o << "bobina: " << roll.value << " linhas, " << used.value << " usadas" << (roll.ini ? fromIni : "")
          << '\n';
    else
        o << "bobina: sem fim\n";
    if (speed.value > 0 || latency.value > 0)
        o << "velocidade: "
          << (speed.value > 0 ? std::to_string(speed.value) + " linhas por segundo" : "instantânea")
          << ", latência " << latency.value << " ms" << (speed.ini || latency.ini ? fromIni : "") << '\n';
    else
        o << "velocidade: instantânea\n";
}

// Builds the fault from the parsed options. expect(2) has already run, so rest[1] exists and holds
// the kind. Without --semente a random fault gets seed 0. --vezes is read after --acaso, so it
// overrides the strikes = 0 set there.
memory::ArmedFault armed(const Args &a) {
    memory::ArmedFault f;
    const std::string &typed = a.rest[1];
    for (const auto &k : kKinds)
        if (typed == k.word)
            f.kind = k.kept;
    if (f.kind.empty())
        throw Failure{kUsage, "falha desconhecida: " + typed +
                                  " (resposta-perdida, sem-resposta ou queda-de-energia)"};
    if (a.values.count("--acaso")) {
        f.chance = chanceOf(a.values.at("--acaso"));
        f.strikes = 0; // a random fault strikes until it is disarmed, unless told how often
        f.seed = a.values.count("--semente") ? whole("--semente", a.values.at("--semente"), 0, INT64_MAX) : 0;
    } else if (a.values.count("--semente")) {
        throw Failure{kUsage, "falha: --semente só vale com --acaso"};
    }
    if (a.values.count("--vezes"))
        f.strikes = whole("--vezes", a.values.at("--vezes"), 1, 1'000'000'000);
    if (a.values.count("--depois"))
        f.wait = whole("--depois", a.values.at("--depois"), 0, 1'000'000'000);
    if (a.values.count("--funcao")) {
        f.function = a.values.at("--funcao");
        // A leading "Tolvo_" is stripped, so Tolvo_X and X arm the same fault. "Tolvo_" alone
        // leaves an empty name and is refused.
        if (f.function.rfind("Tolvo_", 0) == 0)
            f.function.erase(0, 6);
        if (f.function.empty())
            throw Failure{kUsage, "falha: --funcao sem nome"};
    }
    return f;
}

} // namespace

// Handles one verb per call; with no verb it lists. Writing verbs open the memory only after their
// arguments are checked, so a usage error never opens it. Every verb ends by reading back the
// faults and mechanics and showing them, so the answer is always the resulting state.
int falha(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("falha", args, {"--json"},
                             {"--vezes", "--depois", "--funcao", "--acaso", "--semente", "--latencia"});
    const bool asJson = c.json || a.has("--json");
    const std::string verb = a.rest.empty() ? "lista" : a.rest[0];
    // Checks the positional count and which options the verb allows. velocidade takes only
    // --latencia, arma takes every option but --latencia, and the rest take none. Example: "falha
    // desarma --vezes 2" is a usage error.
    auto expect = [&](size_t n, const char *usage) {
        if (a.rest.size() != n)
            throw Failure{kUsage, std::string("falha: use ") + usage};
        for (const auto &[option, value] : a.values)
            if (verb == "velocidade" ? option != "--latencia" : verb != "arma" || option == "--latencia")
                throw Failure{kUsage, "falha " + verb + ": " + option + " não vale aqui (use " + usage + ")"};
    };
    std::unique_ptr<memory::Store> store;
    bool ok = true;
    if (verb == "lista") {
        // The verb lista is optional: with no positional argument it expects 0, and with "lista"
        // typed it expects 1.
        expect(a.rest.empty() ? 0 : 1, "tolvo falha [lista]");
        store = openToRead(c);
    } else if (verb == "arma") {
        expect(2, "tolvo falha arma TIPO [--vezes N] [--depois N] [--funcao NOME] [--acaso P [--semente S]]");
        memory::ArmedFault f = armed(a);
        store = openToWrite(c);
        ok = store->armFault(f);
    } else if (verb == "desarma") {
        expect(1, "tolvo falha desarma");
        store = openToWrite(c);
        ok = store->disarmAll();
    } else if (verb == "bobina") {
        expect(2, "tolvo falha bobina LINHAS (0: sem fim)");
        const int64_t lines = whole("bobina", a.rest[1], 0, 1'000'000'000);
        store = openToWrite(c);
        // Setting a roll length also zeroes the used lines. The && skips the second write once the
        // first one fails.
        ok = store->setMechanic(memory::kRoll, lines) && store->setMechanic(memory::kRollUsed, 0);
    } else if (verb == "troca-bobina") {
        expect(1, "tolvo falha troca-bobina");
        store = openToWrite(c);
        ok = store->setMechanic(memory::kRollUsed, 0);
    } else if (verb == "velocidade") {
        expect(2, "tolvo falha velocidade LINHAS_POR_SEGUNDO [--latencia MS] (0: instantânea)");
        // Latency falls back to 0 when --latencia is absent, so velocidade alone also clears an
        // earlier latency.
        const int64_t lps = whole("velocidade", a.rest[1], 0, 1'000'000);
        const int64_t ms =
            a.values.count("--latencia") ? whole("--latencia", a.values.at("--latencia"), 0, 600'000) : 0;
        store = openToWrite(c);
        ok = store->setMechanic(memory::kLinesPerSecond, lps) && store->setMechanic(memory::kLatency, ms);
    } else {
        throw Failure{kUsage, "falha: use lista, arma, desarma, bobina, troca-bobina ou velocidade, não \"" +
                                  verb + "\""};
    }
    if (!ok)
        throw Failure{kRefused, "não foi possível gravar na memória: " + store->lastError()};
    std::vector<memory::ArmedFault> faults;
    std::map<std::string, int64_t> stored;
    // The read-back uses the same store the verb wrote through.
    if (!store->faults(faults, stored))
        throw Failure{kRefused, "memória ilegível: " + store->lastError()};
    show(c, asJson, faults, stored);
    return kOk;
}

} // namespace cli
