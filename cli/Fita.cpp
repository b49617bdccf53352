// tolvo fita (--coo A-B | --data DD/MM/AAAA[-DD/MM/AAAA]) [--saida ARQUIVO]: the detail tape of
// a range, byte for byte as the library's download writes it.
#include "base/Terminal.h"
#include "cli/Args.h"
#include "emulator/files/DetailTape.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/model/Limits.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

namespace cli {
namespace {

// "A-B", or "A" alone for a range of one.
std::pair<std::string, std::string> halves(const std::string &v) {
    const size_t dash = v.find('-');
    if (dash == std::string::npos)
        return {v, v};
    return {v.substr(0, dash), v.substr(dash + 1)};
}

files::Range rangeOf(const Args &a) {
    const bool byCoo = a.values.count("--coo"), byDate = a.values.count("--data");
    if (byCoo == byDate)
        throw Failure{kUsage, "fita: diga a faixa com --coo A-B ou com --data DD/MM/AAAA[-DD/MM/AAAA]"};
    files::Range r;
    if (byCoo) {
        const std::string &v = a.values.at("--coo");
        const auto [first, last] = halves(v);
        const auto f = ecf::parseCount(first), l = ecf::parseCount(last);
        if (!f || !l || *f < 1 || *l > ecf::kMaxCounter || *f > *l)
            throw Failure{kUsage, "fita: faixa de COO inválida \"" + v +
                                      "\" (de 1 a 999999, a primeira não maior que a "
                                      "última)"};
        r.kind = files::Range::Coos, r.first = int32_t(*f), r.last = int32_t(*l);
    } else {
        const std::string &v = a.values.at("--data");
        // Dates hold no dash, so the one between two dates splits them.
        const auto [first, last] = halves(v);
        const auto f = ecf::parseDate(first), l = ecf::parseDate(last);
        if (first.size() != 10 || last.size() != 10 || !f || !l || *f > *l)
            throw Failure{kUsage,
                          "fita: faixa de datas inválida \"" + v +
                              "\" (DD/MM/AAAA ou DD/MM/AAAA-DD/MM/AAAA, a primeira não depois da última)"};
        r.kind = files::Range::Dates, r.first = *f, r.last = *l;
    }
    return r;
}

std::string scratchName() {
    std::random_device rd;
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
    return platform::utf8(std::filesystem::temp_directory_path() /
                          ("tolvo-fita-" + std::to_string(rd()) + "-" + std::to_string(t) + ".txt"));
}

} // namespace

int fita(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("fita", args, {}, {"--coo", "--data", "--saida"});
    if (!a.rest.empty())
        throw Failure{kUsage, "fita: argumento a mais: " + a.rest.front()};
    const files::Range range = rangeOf(a);
    auto store = openToRead(c);
    mustBeCurrent(c, *store);
    ecf::State s;
    std::map<std::string, bool> switches;
    look(*store, s, switches);
    const bool toFile = a.values.count("--saida");
    const std::string target = toFile ? a.values.at("--saida") : scratchName();
    // The settings this command read are the printer's, as the port's are: never a file to
    // write the tape over, by whatever name it is given.
    memory::rememberSettings(c.ini);
    // One read transaction: the lines of one moment of the memory.
    if (!store->begin(false))
        throw Failure{kRefused, "memória ilegível: " + store->lastError()};
    const ecf::Err e = files::downloadTape(*store, s.id.serial, range, target);
    store->rollback();
    if (e == ecf::Err::None && !toFile) {
        // Into a file or a pipe, the download's own bytes (Windows-1252); on a terminal, its
        // text, so the accents show.
        std::ifstream in(platform::fsPath(target), std::ios::binary);
        if (platform::isTerminal(platform::Stream::Out)) {
            std::ostringstream text;
            text << in.rdbuf();
            *c.out << utf8(text.str());
        } else {
            *c.out << in.rdbuf();
        }
        c.out->flush();
    }
    if (!toFile) {
        platform::remove(target);
    }
    switch (e) {
    case ecf::Err::None:
        return kOk;
    case ecf::Err::NoData:
        throw Failure{kRefused, "nenhuma linha da fita-detalhe nessa faixa"};
    case ecf::Err::MemoryFault:
        throw Failure{kRefused, "fita-detalhe ilegível: " + store->lastError()};
    default:
        throw Failure{kRefused, "não foi possível gravar " + target + ": " + ecf::errorText(e)};
    }
}

} // namespace cli
