// tolvo papel [--seguir] [--linhas N]: the paper roll as text, as the panel shows it; --seguir
// goes on printing what any program prints until interrupted.
#include "cli/Args.h"
#include "cli/Interrupt.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

namespace cli {
namespace {

// The panel's delay: a line printed by another program shows within it.
constexpr auto kPoll = std::chrono::milliseconds(25);
constexpr int32_t kChunk = 1000;
// What --seguir shows of the past when no number of lines is given (as tail does).
constexpr int64_t kFollowTail = 10;

// Where the roll has been printed up to: the tape's last line and the last paper-only line.
struct Seen {
    int64_t tape = 0, paperOnly = 0;
};

// Prints the lines after `from` to the end of the roll, with the lines a power cut left on the
// paper only in their place among the tape's; answers the last ones printed.
Seen printFrom(memory::Store &store, Seen from, std::ostream &o) {
    std::vector<memory::PaperOnlyLine> only;
    if (!store.paperOnlyAfter(from.paperOnly, only))
        throw Failure{kRefused, "papel ilegível: " + store.lastError()};
    size_t next = 0;
    auto onlyUpTo = [&](int64_t tapeId) {
        for (; next < only.size() && only[next].after <= tapeId; ++next) {
            o << utf8(only[next].text) << '\n';
            from.paperOnly = only[next].id;
        }
    };
    onlyUpTo(from.tape);
    std::vector<memory::TapeLine> lines;
    do {
        if (!store.tapeAfter(from.tape, kChunk, lines))
            throw Failure{kRefused, "fita-detalhe ilegível: " + store.lastError()};
        for (const auto &l : lines) {
            o << utf8(l.text) << '\n';
            from.tape = l.id;
            onlyUpTo(l.id);
        }
    } while (lines.size() == size_t(kChunk));
    o.flush();
    return from;
}

int64_t lineCount(const Args &a) {
    const auto it = a.values.find("--linhas");
    if (it == a.values.end())
        return -1;
    const std::string &v = it->second;
    const bool digits = !v.empty() && v.size() <= 9 &&
                        std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!digits || std::stoll(v) < 1)
        throw Failure{kUsage, "papel: --linhas precisa de um número de 1 a 999999999, não \"" + v + "\""};
    return std::stoll(v);
}

} // namespace

int papel(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("papel", args, {"--seguir"}, {"--linhas"});
    if (!a.rest.empty())
        throw Failure{kUsage, "papel: argumento a mais: " + a.rest.front()};
    const bool follow = a.has("--seguir");
    int64_t count = lineCount(a);
    if (count < 0 && follow)
        count = kFollowTail;
    if (follow)
        catchInterrupt();
    auto store = openToRead(c);
    int64_t last = 0;
    if (!store->tapeLast(last))
        throw Failure{kRefused, "fita-detalhe ilegível: " + store->lastError()};
    // The last lines counted on the tape; the paper-only lines among them come along.
    const int64_t start = count < 0 ? 0 : std::max<int64_t>(0, last - count);
    std::vector<memory::PaperOnlyLine> before;
    if (!store->paperOnlyAfter(0, before))
        throw Failure{kRefused, "papel ilegível: " + store->lastError()};
    Seen seen{start, 0};
    for (const auto &l : before)
        if (l.after < start)
            seen.paperOnly = l.id;
    seen = printFrom(*store, seen, *c.out);
    while (follow && !interrupted()) {
        std::this_thread::sleep_for(kPoll);
        // A new printer put in the memory's place (tolvo nova, the panel's owner) is followed
        // from its first line, as the panel does.
        if (!store->stillAtPath()) {
            if (platform::info(c.memory).kind == platform::Kind::Missing)
                continue;
            store.reset();
            store = openToRead(c);
            *c.err << "tolvo: outra memória em " << c.memory << "; seguindo o papel dela\n";
            seen = {};
        } else if (!store->changed()) {
            continue;
        }
        ecf::State s;
        std::map<std::string, bool> switches;
        look(*store, s, switches); // what it has seen, so changed() waits for the next commit
        seen = printFrom(*store, seen, *c.out);
    }
    return kOk;
}

} // namespace cli
