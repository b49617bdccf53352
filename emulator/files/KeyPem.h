#pragma once
// RSA keys as PEM text, written and read in standard C++ for signing libraries that deal in raw
// key numbers (Windows CNG): the private key as PKCS#8 ("BEGIN PRIVATE KEY", a PKCS#1
// RSAPrivateKey inside), the public one as SubjectPublicKeyInfo ("BEGIN PUBLIC KEY"). The text is
// byte for byte what OpenSSL writes for the same key, so a memory signs alike on either library.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

using Bytes = std::vector<uint8_t>;

// An RSA key's numbers, big-endian and unsigned. Read ones have no leading zero bytes (zero is
// empty); written ones may have any, as CNG pads them to fixed widths. A public key has only n, e.
struct RsaKey {
    Bytes n, e, d, p, q, dp, dq, qinv; // modulus, exponents, primes, CRT exponents, q^-1 mod p
};

std::string privateKeyPem(const RsaKey &key);
std::string publicKeyPem(const RsaKey &key);

// False for anything but a well-formed key of that form: a two-prime RSA key, rsaEncryption with
// NULL parameters, DER with every length inside its parent and nothing after the key.
bool readPrivateKeyPem(std::string_view pem, RsaKey &key);
bool readPublicKeyPem(std::string_view pem, RsaKey &key);

// The PEM wrapping on its own: base64 in lines of 64 between "-----BEGIN label-----" and
// "-----END label-----". Decoding takes the first block of that label and refuses bad base64.
std::string pemEncode(std::string_view label, const Bytes &der);
bool pemDecode(std::string_view pem, std::string_view label, Bytes &der);

} // namespace files
