// Signing with Windows CNG (bcrypt.dll), which deals in raw key numbers: the PEM text the memory
// keeps is read and written by KeyPem, in the form OpenSSL writes, so a memory made here signs
// alike on Linux and the other way round.
#include "emulator/files/Ead.h"
#include "emulator/files/KeyPem.h"

#include <algorithm>
#include <cstring>
#include <mutex>
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace files {
namespace {

// The algorithm providers, opened on the first key or signature and kept for the process's life.
struct Providers {
    BCRYPT_ALG_HANDLE rsa = nullptr, md5 = nullptr;
    bool ok = false;
};

const Providers &providers() {
    static Providers p;
    static std::once_flag once;
    std::call_once(once, [] {
        p.ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&p.rsa, BCRYPT_RSA_ALGORITHM, nullptr, 0)) &&
               BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&p.md5, BCRYPT_MD5_ALGORITHM, nullptr, 0));
    });
    return p;
}

// A full private key blob: its header, then e, n, p, q, dp, dq, qinv and d, each big-endian at
// the width the header gives (the modulus's for n and d, each prime's for its own numbers).
bool fromFullBlob(const Bytes &blob, RsaKey &k) {
    BCRYPT_RSAKEY_BLOB h;
    if (blob.size() < sizeof h)
        return false;
    std::memcpy(&h, blob.data(), sizeof h);
    size_t at = sizeof h;
    const auto next = [&](Bytes &out, ULONG n) {
        if (blob.size() - at < n)
            return false;
        out.assign(blob.begin() + at, blob.begin() + at + n);
        at += n;
        return true;
    };
    return h.Magic == BCRYPT_RSAFULLPRIVATE_MAGIC && next(k.e, h.cbPublicExp) && next(k.n, h.cbModulus) &&
           next(k.p, h.cbPrime1) && next(k.q, h.cbPrime2) && next(k.dp, h.cbPrime1) &&
           next(k.dq, h.cbPrime2) && next(k.qinv, h.cbPrime1) && next(k.d, h.cbModulus);
}

// A private key blob of e, n, p and q, from which CNG works out the rest.
Bytes toPrivateBlob(const RsaKey &k) {
    BCRYPT_RSAKEY_BLOB h{};
    h.Magic = BCRYPT_RSAPRIVATE_MAGIC;
    h.BitLength = ULONG(k.n.size() * 8);
    for (uint8_t top = k.n.front(); top && !(top & 0x80); top <<= 1)
        --h.BitLength;
    h.cbPublicExp = ULONG(k.e.size());
    h.cbModulus = ULONG(k.n.size());
    h.cbPrime1 = ULONG(k.p.size());
    h.cbPrime2 = ULONG(k.q.size());
    Bytes blob(sizeof h);
    std::memcpy(blob.data(), &h, sizeof h);
    for (const Bytes *part : {&k.e, &k.n, &k.p, &k.q})
        blob.insert(blob.end(), part->begin(), part->end());
    return blob;
}

} // namespace

bool makeKeyPair(memory::KeyPair &out) {
    const Providers &p = providers();
    BCRYPT_KEY_HANDLE key = nullptr;
    if (!p.ok || !BCRYPT_SUCCESS(BCryptGenerateKeyPair(p.rsa, &key, 1024, 0)))
        return false;
    ULONG size = 0;
    Bytes blob;
    RsaKey k;
    bool ok = BCRYPT_SUCCESS(BCryptFinalizeKeyPair(key, 0)) &&
              BCRYPT_SUCCESS(BCryptExportKey(key, nullptr, BCRYPT_RSAFULLPRIVATE_BLOB, nullptr, 0, &size, 0));
    if (ok) {
        blob.resize(size);
        ok = BCRYPT_SUCCESS(
                 BCryptExportKey(key, nullptr, BCRYPT_RSAFULLPRIVATE_BLOB, blob.data(), size, &size, 0)) &&
             fromFullBlob(blob, k);
    }
    BCryptDestroyKey(key);
    if (!ok)
        return false;
    out.privatePem = privateKeyPem(k);
    out.publicPem = publicKeyPem(k);
    return true;
}

struct Signer::Impl {
    BCRYPT_KEY_HANDLE key = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~Impl() {
        if (hash)
            BCryptDestroyHash(hash);
        if (key)
            BCryptDestroyKey(key);
    }
};

Signer::Signer(const std::string &privatePem) : impl_(new Impl) {
    const Providers &p = providers();
    RsaKey k;
    if (!p.ok || !readPrivateKeyPem(privatePem, k))
        return;
    Bytes blob = toPrivateBlob(k);
    ok_ = BCRYPT_SUCCESS(BCryptImportKeyPair(p.rsa, nullptr, BCRYPT_RSAPRIVATE_BLOB, &impl_->key, blob.data(),
                                             ULONG(blob.size()), 0)) &&
          BCRYPT_SUCCESS(BCryptCreateHash(p.md5, &impl_->hash, nullptr, 0, nullptr, 0, 0));
}

Signer::~Signer() = default;

void Signer::update(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
        const ULONG n = ULONG(std::min<size_t>(bytes.size(), 1u << 30));
        ok_ = BCRYPT_SUCCESS(
            BCryptHashData(impl_->hash, reinterpret_cast<PUCHAR>(const_cast<char *>(bytes.data())), n, 0));
        bytes.remove_prefix(n);
    }
}

bool Signer::sign(std::vector<unsigned char> &sig) {
    UCHAR digest[16];
    BCRYPT_PKCS1_PADDING_INFO pad{BCRYPT_MD5_ALGORITHM};
    ULONG len = 0;
    if (!BCRYPT_SUCCESS(BCryptFinishHash(impl_->hash, digest, sizeof digest, 0)) ||
        !BCRYPT_SUCCESS(
            BCryptSignHash(impl_->key, &pad, digest, sizeof digest, nullptr, 0, &len, BCRYPT_PAD_PKCS1)))
        return false;
    sig.resize(len);
    if (!BCRYPT_SUCCESS(
            BCryptSignHash(impl_->key, &pad, digest, sizeof digest, sig.data(), len, &len, BCRYPT_PAD_PKCS1)))
        return false;
    sig.resize(len);
    return true;
}

} // namespace files
