// The key pair's check where the printer signs with Windows CNG: the private half is sound when
// the printer's own signer takes it (read by KeyPem, imported by CNG), the public half when it
// reads as a public key, and they belong together when they share the modulus and exponent.
#include "cli/KeyCheck.h"
#include "emulator/files/Ead.h"
#include "emulator/files/KeyPem.h"

namespace files {

KeyFault checkKeyPair(const memory::KeyPair &key) {
    RsaKey priv, pub;
    if (!readPrivateKeyPem(key.privatePem, priv) || !Signer(key.privatePem).ok())
        return KeyFault::PrivateUnreadable;
    if (!readPublicKeyPem(key.publicPem, pub))
        return KeyFault::PublicUnreadable;
    return priv.n == pub.n && priv.e == pub.e ? KeyFault::None : KeyFault::Mismatch;
}

} // namespace files
