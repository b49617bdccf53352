#pragma once
// The EAD's signature checked against the printer's public key: RSA with PKCS#1 v1.5 padding over
// an MD5 digest, by OpenSSL or, on Windows, by CNG with the key read by CryptoAPI.
#include <string>
#include <vector>

namespace checker {

enum class EadVerdict { Verified, Mismatch, KeyUnreadable };

// publicPem: a "BEGIN PUBLIC KEY" block (SubjectPublicKeyInfo).
EadVerdict verifySignature(const std::string &publicPem, const std::string &signedBytes,
                           const std::vector<unsigned char> &signature);

} // namespace checker
