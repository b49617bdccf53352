/*
 * Checks an RSA signature over a byte string against a PEM public key, using an MD5 digest, and
 * returns KeyUnreadable, Verified or Mismatch. On Windows, CryptoAPI turns the PEM text into DER
 * and decodes it into a public-key info structure, which is then imported as a CNG key; the MD5
 * digest is computed on its own and checked with PKCS#1 v1.5 padding. Elsewhere, OpenSSL reads the
 * key from a memory BIO, then hashes and verifies in one digest-verify call.
 */
#include "tests/emulator/checker/EadVerify.h"

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <bcrypt.h>
#include <wincrypt.h>
// clang-format on
#else
#include <openssl/evp.h>
#include <openssl/pem.h>
#endif

namespace checker {

#ifdef _WIN32

namespace {

// The key from its PEM by CryptoAPI's own readers: base64 with its header, the DER of the
// SubjectPublicKeyInfo, then a CNG key handle.
BCRYPT_KEY_HANDLE readKey(const std::string &pem) {
    // The first call passes a null buffer, so it only writes the decoded byte count into size; if
    // it fails, the text holds no readable base64 block.
    DWORD size = 0;
    if (!CryptStringToBinaryA(pem.data(), DWORD(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr))
        return nullptr;
    std::vector<BYTE> der(size);
    CERT_PUBLIC_KEY_INFO *info = nullptr;
    DWORD infoSize = 0;
    BCRYPT_KEY_HANDLE key = nullptr;
    // The second call fills der and may lower size to the bytes actually written. The chain stops
    // at the first failing step, so key stays null unless every step succeeds, and it is reset if
    // the import reports failure.
    if (CryptStringToBinaryA(pem.data(), DWORD(pem.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                             nullptr, nullptr) &&
        CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, der.data(), size,
                            CRYPT_DECODE_ALLOC_FLAG, nullptr, &info, &infoSize) &&
        !CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING, info, 0, nullptr, &key))
        key = nullptr;
    // The decoder allocated info itself because of CRYPT_DECODE_ALLOC_FLAG, so it is released with
    // LocalFree whether or not the import succeeded.
    if (info)
        LocalFree(info);
    return key;
}

// Writes the 16-byte MD5 of bytes through CNG and returns false if any step fails; in that case
// the contents of digest are not to be used.
bool md5(const std::string &bytes, UCHAR (&digest)[16]) {
    BCRYPT_ALG_HANDLE alg = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    const bool ok =
        BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&alg, BCRYPT_MD5_ALGORITHM, nullptr, 0)) &&
        BCRYPT_SUCCESS(BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0)) &&
        BCRYPT_SUCCESS(BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char *>(bytes.data())),
                                      ULONG(bytes.size()), 0)) &&
        BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0));
    // The handles are released in the reverse order of creation, and only those that were opened.
    if (hash)
        BCryptDestroyHash(hash);
    if (alg)
        BCryptCloseAlgorithmProvider(alg, 0);
    return ok;
}

} // namespace

EadVerdict verifySignature(const std::string &publicPem, const std::string &signedBytes,
                           const std::vector<unsigned char> &signature) {
    BCRYPT_KEY_HANDLE key = readKey(publicPem);
    if (!key)
        return EadVerdict::KeyUnreadable;
    UCHAR digest[16];
    // The padding info names MD5, so the DigestInfo inside the signature is matched against an MD5
    // digest.
    BCRYPT_PKCS1_PADDING_INFO pad{BCRYPT_MD5_ALGORITHM};
    // A copy is taken because BCryptVerifySignature takes a non-const buffer.
    std::vector<unsigned char> sig = signature;
    const bool verified = md5(signedBytes, digest) &&
                          BCRYPT_SUCCESS(BCryptVerifySignature(key, &pad, digest, sizeof digest, sig.data(),
                                                               ULONG(sig.size()), BCRYPT_PAD_PKCS1));
    BCryptDestroyKey(key);
    return verified ? EadVerdict::Verified : EadVerdict::Mismatch;
}

#else

EadVerdict verifySignature(const std::string &publicPem, const std::string &signedBytes,
                           const std::vector<unsigned char> &signature) {
    BIO *bio = BIO_new_mem_buf(publicPem.data(), int(publicPem.size()));
    EVP_PKEY *key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const bool verified = key && ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_md5(), nullptr, key) == 1 &&
                          EVP_DigestVerify(ctx, signature.data(), signature.size(),
                                           reinterpret_cast<const unsigned char *>(signedBytes.data()),
                                           signedBytes.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    BIO_free(bio);
    // An unreadable key takes precedence, so a bad PEM reports KeyUnreadable and not Mismatch.
    return !key ? EadVerdict::KeyUnreadable : verified ? EadVerdict::Verified : EadVerdict::Mismatch;
}

#endif

} // namespace checker
