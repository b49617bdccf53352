// Signing with Windows CNG (bcrypt.dll), which deals in raw key numbers: the PEM text the memory
// keeps is read and written by KeyPem, in the form OpenSSL writes, so a memory made here signs
// alike on Linux and the other way round.
//
// As libcrypto elsewhere, bcrypt.dll is loaded through the port layer on the first key or
// signature, not with the printer. Its few types and constants are written out below as
// bcrypt.h gives them (ULONG is 32 bits on Windows, the functions are __stdcall).
#include "emulator/files/Ead.h"
#include "emulator/files/KeyPem.h"

#include "base/Platform.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace files {
namespace {

using ULONG = unsigned long;
using NTSTATUS = long;
using Handle = void *; // BCRYPT_ALG_HANDLE, Handle, Handle

struct RsaKeyBlob { // RsaKeyBlob
    ULONG Magic, BitLength, cbPublicExp, cbModulus, cbPrime1, cbPrime2;
};
struct Pkcs1PaddingInfo { // Pkcs1PaddingInfo
    const wchar_t *pszAlgId;
};

constexpr ULONG kRsaPrivateMagic = 0x32415352;     // kRsaPrivateMagic, "RSA2"
constexpr ULONG kRsaFullPrivateMagic = 0x33415352; // kRsaFullPrivateMagic, "RSA3"
constexpr ULONG kPadPkcs1 = 0x00000002;            // kPadPkcs1
constexpr const wchar_t *kRsa = L"RSA", *kMd5 = L"MD5", *kPrivateBlob = L"RSAPRIVATEBLOB",
                        *kFullPrivateBlob = L"RSAFULLPRIVATEBLOB";

bool succeeded(NTSTATUS status) { // BCRYPT_SUCCESS
    return status >= 0;
}

// The functions used, bound by name; with the two algorithm providers, opened once and kept for
// the process's life. Without the library, every key and signature fails as any failure does.
struct Cng {
    NTSTATUS(__stdcall *BCryptOpenAlgorithmProvider)(Handle *, const wchar_t *, const wchar_t *, ULONG);
    NTSTATUS(__stdcall *BCryptGenerateKeyPair)(Handle, Handle *, ULONG, ULONG);
    NTSTATUS(__stdcall *BCryptFinalizeKeyPair)(Handle, ULONG);
    NTSTATUS(__stdcall *BCryptExportKey)
    (Handle, Handle, const wchar_t *, unsigned char *, ULONG, ULONG *, ULONG);
    NTSTATUS(__stdcall *BCryptImportKeyPair)
    (Handle, Handle, const wchar_t *, Handle *, unsigned char *, ULONG, ULONG);
    NTSTATUS(__stdcall *BCryptDestroyKey)(Handle);
    NTSTATUS(__stdcall *BCryptCreateHash)
    (Handle, Handle *, unsigned char *, ULONG, unsigned char *, ULONG, ULONG);
    NTSTATUS(__stdcall *BCryptHashData)(Handle, unsigned char *, ULONG, ULONG);
    NTSTATUS(__stdcall *BCryptFinishHash)(Handle, unsigned char *, ULONG, ULONG);
    NTSTATUS(__stdcall *BCryptDestroyHash)(Handle);
    NTSTATUS(__stdcall *BCryptSignHash)
    (Handle, void *, unsigned char *, ULONG, unsigned char *, ULONG, ULONG *, ULONG);
    Handle rsa = nullptr, md5 = nullptr;
    bool ok = false;
};

const Cng &cng() {
    static Cng c;
    static std::once_flag once;
    std::call_once(once, [] {
        void *lib = platform::loadLibrary("bcrypt.dll");
        bool all = lib != nullptr;
        const auto bind = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                platform::librarySymbol(lib, name));
            all = all && function;
        };
#define TOLVO_CNG(F) bind(c.F, #F);
        TOLVO_CNG(BCryptOpenAlgorithmProvider)
        TOLVO_CNG(BCryptGenerateKeyPair)
        TOLVO_CNG(BCryptFinalizeKeyPair)
        TOLVO_CNG(BCryptExportKey)
        TOLVO_CNG(BCryptImportKeyPair)
        TOLVO_CNG(BCryptDestroyKey)
        TOLVO_CNG(BCryptCreateHash)
        TOLVO_CNG(BCryptHashData)
        TOLVO_CNG(BCryptFinishHash)
        TOLVO_CNG(BCryptDestroyHash)
        TOLVO_CNG(BCryptSignHash)
#undef TOLVO_CNG
        c.ok = all && succeeded(c.BCryptOpenAlgorithmProvider(&c.rsa, kRsa, nullptr, 0)) &&
               succeeded(c.BCryptOpenAlgorithmProvider(&c.md5, kMd5, nullptr, 0));
    });
    return c;
}

// A full private key blob: its header, then e, n, p, q, dp, dq, qinv and d, each big-endian at
// the width the header gives (the modulus's for n and d, each prime's for its own numbers).
bool fromFullBlob(const Bytes &blob, RsaKey &k) {
    RsaKeyBlob h;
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
    return h.Magic == kRsaFullPrivateMagic && next(k.e, h.cbPublicExp) && next(k.n, h.cbModulus) &&
           next(k.p, h.cbPrime1) && next(k.q, h.cbPrime2) && next(k.dp, h.cbPrime1) &&
           next(k.dq, h.cbPrime2) && next(k.qinv, h.cbPrime1) && next(k.d, h.cbModulus);
}

// A private key blob of e, n, p and q, from which CNG works out the rest.
Bytes toPrivateBlob(const RsaKey &k) {
    RsaKeyBlob h{};
    h.Magic = kRsaPrivateMagic;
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
    const Cng &c = cng();
    Handle key = nullptr;
    if (!c.ok || !succeeded(c.BCryptGenerateKeyPair(c.rsa, &key, 1024, 0)))
        return false;
    ULONG size = 0;
    Bytes blob;
    RsaKey k;
    bool ok = succeeded(c.BCryptFinalizeKeyPair(key, 0)) &&
              succeeded(c.BCryptExportKey(key, nullptr, kFullPrivateBlob, nullptr, 0, &size, 0));
    if (ok) {
        blob.resize(size);
        ok = succeeded(c.BCryptExportKey(key, nullptr, kFullPrivateBlob, blob.data(), size, &size, 0)) &&
             fromFullBlob(blob, k);
    }
    c.BCryptDestroyKey(key);
    if (!ok)
        return false;
    out.privatePem = privateKeyPem(k);
    out.publicPem = publicKeyPem(k);
    return true;
}

struct Signer::Impl {
    Handle key = nullptr, hash = nullptr;
    ~Impl() {
        if (hash)
            cng().BCryptDestroyHash(hash);
        if (key)
            cng().BCryptDestroyKey(key);
    }
};

Signer::Signer(const std::string &privatePem) : impl_(new Impl) {
    const Cng &c = cng();
    RsaKey k;
    if (!c.ok || !readPrivateKeyPem(privatePem, k))
        return;
    Bytes blob = toPrivateBlob(k);
    ok_ = succeeded(c.BCryptImportKeyPair(c.rsa, nullptr, kPrivateBlob, &impl_->key, blob.data(),
                                          ULONG(blob.size()), 0)) &&
          succeeded(c.BCryptCreateHash(c.md5, &impl_->hash, nullptr, 0, nullptr, 0, 0));
}

Signer::~Signer() = default;

void Signer::update(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
        const ULONG n = ULONG(std::min<size_t>(bytes.size(), 1u << 30));
        ok_ = succeeded(cng().BCryptHashData(
            impl_->hash, reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.data())), n, 0));
        bytes.remove_prefix(n);
    }
}

bool Signer::sign(std::vector<unsigned char> &sig) {
    unsigned char digest[16];
    Pkcs1PaddingInfo pad{kMd5};
    ULONG len = 0;
    if (!succeeded(cng().BCryptFinishHash(impl_->hash, digest, sizeof digest, 0)) ||
        !succeeded(
            cng().BCryptSignHash(impl_->key, &pad, digest, sizeof digest, nullptr, 0, &len, kPadPkcs1)))
        return false;
    sig.resize(len);
    if (!succeeded(
            cng().BCryptSignHash(impl_->key, &pad, digest, sizeof digest, sig.data(), len, &len, kPadPkcs1)))
        return false;
    sig.resize(len);
    return true;
}

} // namespace files
