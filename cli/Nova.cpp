// tolvo nova --sim: a factory-fresh printer at the memory's name; the old memory is kept beside
// it under a dated name, never deleted, and never put away while a program has it open.
#include "cli/Args.h"

#include <filesystem>
#include <ostream>

namespace cli {
namespace {

namespace fs = std::filesystem;

// ecf.sqlite -> ecf-20261214-184512.sqlite, beside it; -2, -3... when that name is taken.
std::string keptName(const std::string &memory) {
    const fs::path p = platform::fsPath(memory);
    const ecf::DateTime now = ecf::localNow(0);
    const std::string stamp = ecf::digits(now.date(), 8) + "-" + ecf::digits(now.hour, 2) +
                              ecf::digits(now.minute, 2) + ecf::digits(now.second, 2);
    for (int n = 1;; ++n) {
        const std::string name = platform::utf8(p.stem()) + "-" + stamp +
                                 (n > 1 ? "-" + std::to_string(n) : "") + platform::utf8(p.extension());
        const fs::path kept = p.parent_path() / platform::fsPath(name);
        std::error_code ec;
        if (!fs::exists(kept, ec) && !ec)
            return platform::utf8(kept);
    }
}

} // namespace

int nova(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("nova", args, {"--sim"}, {});
    if (!a.rest.empty())
        throw Failure{kUsage, "nova: argumento a mais: " + a.rest.front()};
    const platform::FileInfo found = platform::info(c.memory);
    const bool exists = found.kind != platform::Kind::Missing;
    // Only a memory is put away: whatever else holds the name (a device, a FIFO, a folder) is
    // not the printer's to move.
    if (exists && found.kind != platform::Kind::Regular)
        throw Failure{kRefused, "nova: " + c.memory + " " + notAFile(found.kind) +
                                    "; nada foi mudado (use --memoria com o nome de uma memória)"};
    if (!a.has("--sim"))
        throw Failure{kRefused,
                      std::string("nova: isto põe uma impressora nova em ") + c.memory +
                          (exists ? " (a memória atual fica guardada ao lado, com a data no nome)" : "") +
                          "; confirme com \"tolvo nova --sim\""};
    std::string kept;
    if (exists) {
        kept = keptName(c.memory);
        std::string why;
        switch (memory::Store::retire(c.memory, kept, why)) {
        case memory::Store::Retirement::Held:
            throw Failure{
                kRefused,
                "nova: a memória " + c.memory +
                    " está aberta por outro programa (a porta de um programa, o painel ou um tolvo papel "
                    "--seguir); feche-o e tente de novo"};
        case memory::Store::Retirement::Failed:
            throw Failure{kRefused, "nova: não foi possível guardar a memória atual: " + why};
        case memory::Store::Retirement::Done:
            break;
        }
    }
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    auto store = memory::Store::open(c.memory, ecf::factoryState(), memory::Sync::Full, refusal, why);
    if (!store)
        throw Failure{kRefused, "nova: não foi possível fazer a memória nova em " + c.memory + ": " +
                                    refusalText(refusal) + " (" + why + ")" +
                                    (kept.empty() ? "" : "; a antiga está em " + kept)};
    ecf::State s;
    std::map<std::string, bool> switches;
    look(*store, s, switches);
    if (!kept.empty())
        *c.out << "Memória antiga guardada em " << kept << '\n';
    *c.out << "Impressora nova em " << c.memory << " (fabricação " << utf8(s.id.serial) << ")\n";
    return kOk;
}

} // namespace cli
