/*
 * Signs with OpenSSL's libcrypto, bound by symbol name on first use rather than linked. crypto()
 * fills a table of function pointers once per process, and each entry point checks its ok flag
 * before calling through it. makeKeyPair creates a 1024-bit RSA key and writes both halves as PEM
 * text into memory BIOs. Signer parses the private PEM and opens an MD5 digest-sign context.
 * update feeds bytes into that context, and sign finishes it in two calls. Any failure clears ok_
 * for good, after which updates are skipped.
 */
#include "emulator/files/Ead.h"

#include "base/Platform.h"

#include <mutex>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <vector>

namespace files {
namespace {

// The signing library is loaded on the first signature, not with the printer: every program
// that loads the printer would otherwise pay for mapping and binding it at its start, and most
// never sign anything. Without it, signing fails as any signing failure does.
struct Crypto {
    // Set only when the library loaded and each listed symbol resolved, so no pointer is called
    // while unbound.
    bool ok = false;
// Each X(F) becomes a null-initialised pointer with the exact type of the header's declaration of
// F, so calls through it are checked against the OpenSSL prototypes.
#define TOLVO_CRYPTO(F) decltype(&::F) F = nullptr;
#define TOLVO_CRYPTO_FUNCTIONS(X)                                                                            \
    X(EVP_PKEY_Q_keygen)                                                                                     \
    X(EVP_PKEY_free)                                                                                         \
    X(BIO_new)                                                                                               \
    X(BIO_s_mem)                                                                                             \
    X(BIO_new_mem_buf)                                                                                       \
    X(BIO_ctrl)                                                                                              \
    X(BIO_free)                                                                                              \
    X(PEM_write_bio_PrivateKey)                                                                              \
    X(PEM_write_bio_PUBKEY)                                                                                  \
    X(PEM_read_bio_PrivateKey)                                                                               \
    X(EVP_MD_CTX_new)                                                                                        \
    X(EVP_MD_CTX_free)                                                                                       \
    X(EVP_md5)                                                                                               \
    X(EVP_DigestSignInit)                                                                                    \
    X(EVP_DigestSignUpdate)                                                                                  \
    X(EVP_DigestSignFinal)
    // One list drives both the declarations here and the binding in crypto(), so the two cannot
    // drift apart.
    TOLVO_CRYPTO_FUNCTIONS(TOLVO_CRYPTO)
#undef TOLVO_CRYPTO
};

const Crypto &crypto() {
    static Crypto c;
    static std::once_flag once;
    std::call_once(once, [] {
        // When the library is missing, ok stays false and the once flag is still spent, so loading
        // is not retried in this process.
        void *lib = platform::loadLibrary(TOLVO_CRYPTO_LIBRARY);
        if (!lib)
            return;
        bool all = true;
#define TOLVO_CRYPTO(F)                                                                                      \
    c.F = reinterpret_cast<decltype(c.F)>(platform::librarySymbol(lib, #F));                                 \
    all = all && c.F;
        TOLVO_CRYPTO_FUNCTIONS(TOLVO_CRYPTO)
#undef TOLVO_CRYPTO
        c.ok = all; // the library stays loaded for the process's life
    });
    return c;
}

std::string bioText(BIO *bio) {
    char *data = nullptr;
    // The macro BIO_get_mem_data expands to a direct BIO_ctrl call, so it is spelled out here to
    // go through the bound pointer instead.
    const long n = crypto().BIO_ctrl(bio, BIO_CTRL_INFO, 0, &data); // BIO_get_mem_data
    // Yields an empty string when nothing was written, which makeKeyPair treats as failure.
    return n > 0 && data ? std::string(data, size_t(n)) : std::string();
}

} // namespace

bool makeKeyPair(memory::KeyPair &out) {
    const Crypto &c = crypto();
    if (!c.ok)
        return false;
    // The key size goes through a variadic argument that is read back as size_t, so the cast is
    // needed; a plain int would be read with the wrong width.
    EVP_PKEY *key = c.EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(1024)); // EVP_RSA_gen(1024)
    if (!key)
        return false;
    BIO *priv = c.BIO_new(c.BIO_s_mem()), *pub = c.BIO_new(c.BIO_s_mem());
    // With no cipher and no passphrase, the private key is written unencrypted in the PKCS#8
    // "PRIVATE KEY" form.
    const bool ok = priv && pub &&
                    c.PEM_write_bio_PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
                    c.PEM_write_bio_PUBKEY(pub, key) == 1;
    if (ok) {
        out.privatePem = bioText(priv);
        out.publicPem = bioText(pub);
    }
    c.BIO_free(priv);
    c.BIO_free(pub);
    c.EVP_PKEY_free(key);
    // Also fails when either PEM came out empty, so a caller never stores a blank key.
    return ok && !out.privatePem.empty() && !out.publicPem.empty();
}

struct Signer::Impl {
    EVP_PKEY *key = nullptr;
    EVP_MD_CTX *ctx = nullptr;
    ~Impl() {
        // When the library never bound, key and ctx stayed null, so there is nothing to free.
        if (crypto().ok) {
            crypto().EVP_MD_CTX_free(ctx);
            crypto().EVP_PKEY_free(key);
        }
    }
};

Signer::Signer(const std::string &privatePem) : impl_(new Impl) {
    const Crypto &c = crypto();
    if (!c.ok)
        return;
    // The memory BIO reads privatePem in place; it is freed before the constructor returns, and
    // the parsed key holds its own copy of the data.
    BIO *bio = c.BIO_new_mem_buf(privatePem.data(), int(privatePem.size()));
    if (bio)
        impl_->key = c.PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    c.BIO_free(bio);
    // The context is created even when the key failed to parse, and the destructor frees whatever
    // was made.
    impl_->ctx = c.EVP_MD_CTX_new();
    // ok_ stays false unless the key, the context and the init all succeeded; finish then returns
    // an empty line.
    ok_ = impl_->key && impl_->ctx &&
          c.EVP_DigestSignInit(impl_->ctx, nullptr, c.EVP_md5(), nullptr, impl_->key) == 1;
}

Signer::~Signer() = default;

void Signer::update(std::string_view bytes) {
    // A single call takes the whole view, whatever its size. Once ok_ is false it stays false.
    if (ok_ && !bytes.empty())
        ok_ = crypto().EVP_DigestSignUpdate(impl_->ctx, bytes.data(), bytes.size()) == 1;
}

// Reached only while ok_ is true. The first call, with no buffer, reports the largest size; the
// second writes the signature and may shorten len, hence the second resize. A 1024-bit key gives
// 128 bytes, which finish turns into 256 hex digits.
bool Signer::sign(std::vector<unsigned char> &sig) {
    size_t len = 0;
    if (crypto().EVP_DigestSignFinal(impl_->ctx, nullptr, &len) != 1)
        return false;
    sig.resize(len);
    if (crypto().EVP_DigestSignFinal(impl_->ctx, sig.data(), &len) != 1)
        return false;
    sig.resize(len);
    return true;
}

} // namespace files
