/*
 * Checks the memory's signing key pair with OpenSSL: both PEM halves are parsed into EVP_PKEY
 * objects and compared, and the first failure found decides the KeyFault.
 */
#include "cli/KeyCheck.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace files {
namespace {

// Returns null when the BIO cannot be made or the PEM does not parse. The caller owns the key and
// must free it.
EVP_PKEY *readKey(const std::string &pem, bool isPrivate) {
    BIO *bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY *key = !bio        ? nullptr
                    : isPrivate ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr)
                                : PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

} // namespace

KeyFault checkKeyPair(const memory::KeyPair &key) {
    EVP_PKEY *priv = readKey(key.privatePem, true);
    // The public half is read only if the private one was. EVP_PKEY_eq returns 1 only on a match.
    EVP_PKEY *pub = priv ? readKey(key.publicPem, false) : nullptr;
    const KeyFault fault = !priv                         ? KeyFault::PrivateUnreadable
                           : !pub                        ? KeyFault::PublicUnreadable
                           : EVP_PKEY_eq(priv, pub) != 1 ? KeyFault::Mismatch
                                                         : KeyFault::None;
    EVP_PKEY_free(pub);
    EVP_PKEY_free(priv);
    return fault;
}

} // namespace files
