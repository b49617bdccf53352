// The Windows signer and the checker's Windows verifier on their own, for scripts/windows-ead-check.sh
// to run under wine and hold against OpenSSL on Linux. Built with mingw-w64, not by CMake.
//   EadCngCheck sign DATA KEY...        each private key's EAD line for DATA
//   EadCngCheck make DATA DIR COUNT     COUNT new pairs as DIR/<i>.key and DIR/<i>.pub, each one's EAD line
//   EadCngCheck verify DATA PUB HEX     "verified", "mismatch" or "unreadable"
#include "emulator/files/Ead.h"
#include "tests/emulator/checker/EadVerify.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// The printer's memory is not linked in (it needs SQLite); Ead.cpp's printerKey, never called
// here, names this one function of it.
bool memory::Store::keyPair(KeyPair &, const std::function<bool(KeyPair &)> &) {
    return false;
}

namespace {

bool slurp(const char *path, std::string &out) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return bool(in);
}

bool spill(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// Fed in uneven pieces, as the printer's output buffer feeds it.
std::string ead(const std::string &privatePem, const std::string &data) {
    files::Signer signer(privatePem);
    for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 + 1)
        signer.update(std::string_view(data).substr(at, piece));
    return signer.ok() ? signer.finish() : "";
}

int fail(const char *what) {
    std::fprintf(stderr, "EadCngCheck: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    const std::string command = argc > 2 ? argv[1] : "";
    std::string data;
    if (command.empty() || !slurp(argv[2], data))
        return fail("usage: sign DATA KEY... | make DATA DIR COUNT | verify DATA PUB HEX");
    if (command == "sign") {
        for (int i = 3; i < argc; ++i) {
            std::string pem;
            const std::string line = slurp(argv[i], pem) ? ead(pem, data) : "";
            if (line.empty())
                return fail("a key would not sign");
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (command == "make" && argc == 5) {
        for (int i = 1; i <= std::atoi(argv[4]); ++i) {
            memory::KeyPair pair;
            const std::string base = std::string(argv[3]) + "/" + std::to_string(i);
            if (!files::makeKeyPair(pair) || !spill(base + ".key", pair.privatePem) ||
                !spill(base + ".pub", pair.publicPem))
                return fail("no key pair");
            const std::string line = ead(pair.privatePem, data);
            if (line.empty())
                return fail("a new key would not sign");
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (command == "verify" && argc == 5) {
        std::string pem, hex;
        if (!slurp(argv[3], pem) || !slurp(argv[4], hex))
            return fail("no key or signature");
        std::vector<unsigned char> sig;
        for (size_t i = 0; i + 1 < hex.size() && hex[i] != '\n' && hex[i] != '\r'; i += 2)
            sig.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        switch (checker::verifySignature(pem, data, sig)) {
        case checker::EadVerdict::Verified:
            std::puts("verified");
            break;
        case checker::EadVerdict::Mismatch:
            std::puts("mismatch");
            break;
        case checker::EadVerdict::KeyUnreadable:
            std::puts("unreadable");
            break;
        }
        return 0;
    }
    return fail("unknown command");
}
