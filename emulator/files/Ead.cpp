#include "emulator/files/Ead.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <vector>

namespace files {
namespace {

std::string bioText(BIO *bio) {
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 && data ? std::string(data, size_t(n)) : std::string();
}

} // namespace

bool makeKeyPair(memory::KeyPair &out) {
    EVP_PKEY *key = EVP_RSA_gen(1024);
    if (!key)
        return false;
    BIO *priv = BIO_new(BIO_s_mem()), *pub = BIO_new(BIO_s_mem());
    const bool ok = priv && pub &&
                    PEM_write_bio_PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
                    PEM_write_bio_PUBKEY(pub, key) == 1;
    if (ok) {
        out.privatePem = bioText(priv);
        out.publicPem = bioText(pub);
    }
    BIO_free(priv);
    BIO_free(pub);
    EVP_PKEY_free(key);
    return ok && !out.privatePem.empty() && !out.publicPem.empty();
}

bool printerKey(memory::Store &store, memory::KeyPair &key) {
    return store.keyPair(key, [](memory::KeyPair &k) { return makeKeyPair(k); });
}

struct Signer::Impl {
    EVP_PKEY *key = nullptr;
    EVP_MD_CTX *ctx = nullptr;
    ~Impl() {
        EVP_MD_CTX_free(ctx);
        EVP_PKEY_free(key);
    }
};

Signer::Signer(const std::string &privatePem) : impl_(new Impl) {
    BIO *bio = BIO_new_mem_buf(privatePem.data(), int(privatePem.size()));
    if (bio)
        impl_->key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    impl_->ctx = EVP_MD_CTX_new();
    ok_ = impl_->key && impl_->ctx &&
          EVP_DigestSignInit(impl_->ctx, nullptr, EVP_md5(), nullptr, impl_->key) == 1;
}

Signer::~Signer() = default;

void Signer::update(std::string_view bytes) {
    if (ok_ && !bytes.empty())
        ok_ = EVP_DigestSignUpdate(impl_->ctx, bytes.data(), bytes.size()) == 1;
}

std::string Signer::finish() {
    size_t len = 0;
    if (!ok_ || EVP_DigestSignFinal(impl_->ctx, nullptr, &len) != 1)
        return "";
    std::vector<unsigned char> sig(len);
    if (EVP_DigestSignFinal(impl_->ctx, sig.data(), &len) != 1)
        return "";
    static const char hex[] = "0123456789ABCDEF";
    std::string line = "EAD";
    for (size_t i = 0; i < len; ++i) {
        line += hex[sig[i] >> 4];
        line += hex[sig[i] & 15];
    }
    return line;
}

} // namespace files
