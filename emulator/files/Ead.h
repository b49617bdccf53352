#pragma once
// The EAD line that ends an RFD file: an RSA signature of every byte before it, made with
// the printer's own key pair (kept in its memory, made on first use). The signing library is
// OpenSSL's (EadOpenssl.cpp) or Windows CNG (EadCng.cpp); the keys are PEM text on both, so a
// memory signs alike wherever it is opened.
#include "emulator/memory/Store.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A new key pair in PEM. The layout's EAD has room for a 1024-bit signature (256 hex digits)
// over an MD5 digest, so that is what the key and the digest are.
bool makeKeyPair(memory::KeyPair &out);

// The printer's key pair, made and kept in the memory when it has none.
bool printerKey(memory::Store &store, memory::KeyPair &key);

class Signer {
public:
    explicit Signer(const std::string &privatePem);
    ~Signer();
    Signer(const Signer &) = delete;
    Signer &operator=(const Signer &) = delete;
    bool ok() const { return ok_; }
    void update(std::string_view bytes);
    // "EAD" and the signature in upper-case hex; empty when signing failed.
    std::string finish();

private:
    // The signing library's state, and the raw signature at the end.
    struct Impl;
    bool sign(std::vector<unsigned char> &signature);

    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
};

} // namespace files
