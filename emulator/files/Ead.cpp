/*
 * Fetches the printer's key pair from the store, creating one through makeKeyPair when absent, and
 * turns a finished raw signature into the EAD line.
 */
#include "emulator/files/Ead.h"

namespace files {

bool printerKey(memory::Store &store, memory::KeyPair &key) {
    return store.keyPair(key, [](memory::KeyPair &k) { return makeKeyPair(k); });
}

std::string Signer::finish() {
    std::vector<unsigned char> sig;
    if (!ok_ || !sign(sig))
        return "";
    static const char hex[] = "0123456789ABCDEF";
    std::string line = "EAD";
    for (unsigned char b : sig) {
        line += hex[b >> 4];
        line += hex[b & 15];
    }
    return line;
}

} // namespace files
