/*
 * Reads and writes RSA keys as PEM without a crypto library, covering PKCS#8 "PRIVATE KEY" and
 * SubjectPublicKeyInfo "PUBLIC KEY". Writing builds nested DER bottom-up with tlv, integer and
 * sequence, then Base64-wraps it with pemEncode. Reading reverses this: pemDecode recovers the
 * DER, and a Der cursor takes elements in order. The cursor accepts only minimal lengths and
 * minimal non-negative integers, and each nesting level must be consumed exactly.
 */
#include "emulator/files/KeyPem.h"

#include <algorithm>
#include <cstddef>

namespace files {
namespace {

// ASN.1 universal tags; 0x30 is SEQUENCE with its constructed bit set.
constexpr uint8_t kInteger = 0x02, kBitString = 0x03, kOctetString = 0x04, kNull = 0x05, kOid = 0x06,
                  kSequence = 0x30;
// 1.2.840.113549.1.1.1, rsaEncryption
const Bytes kRsaOid = {0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x01, 0x01, 0x01};
// Standard Base64 alphabet; a character's index is its 6-bit value.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// ---- writing DER

Bytes tlv(uint8_t tag, const Bytes &content) {
    Bytes out{tag};
    const size_t n = content.size();
    // Lengths below 128 take one byte. Longer ones use long form, so 300 bytes becomes 0x82 0x01
    // 0x2C.
    if (n < 0x80) {
        out.push_back(uint8_t(n));
    } else {
        Bytes len;
        // Builds the length big-endian; it always has at least one byte because n is at least 0x80
        // here.
        for (size_t v = n; v; v >>= 8)
            len.insert(len.begin(), uint8_t(v));
        out.push_back(uint8_t(0x80 | len.size()));
        out.insert(out.end(), len.begin(), len.end());
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

// The shortest two's complement form of an unsigned number: a 0x00 before a high first bit.
Bytes integer(const Bytes &magnitude) {
    // Leading zero bytes are dropped. An empty or all-zero magnitude ends up as the single byte
    // 0x00, so integer({}) encodes version 0 as 02 01 00.
    auto first = std::find_if(magnitude.begin(), magnitude.end(), [](uint8_t b) { return b != 0; });
    Bytes v(first, magnitude.end());
    if (v.empty() || v.front() & 0x80)
        v.insert(v.begin(), 0);
    return tlv(kInteger, v);
}

Bytes sequence(std::initializer_list<Bytes> parts) {
    Bytes content;
    for (const Bytes &p : parts)
        content.insert(content.end(), p.begin(), p.end());
    return tlv(kSequence, content);
}

Bytes rsaAlgorithm() {
    // The AlgorithmIdentifier for rsaEncryption, whose parameters are an explicit NULL.
    return sequence({tlv(kOid, kRsaOid), tlv(kNull, {})});
}

// ---- reading DER

struct Der {
    // A view into a buffer the caller owns. Inner cursors point into the same bytes, so that
    // buffer must outlive them.
    const uint8_t *at = nullptr, *end = nullptr;

    Der() = default;
    explicit Der(const Bytes &b) : at(b.data()), end(b.data() + b.size()) {}
    Der(const uint8_t *a, const uint8_t *e) : at(a), end(e) {}

    bool done() const { return at == end; }

    // The next element, which must carry this tag, its length in the shortest form and inside.
    bool take(uint8_t tag, Der &inner) {
        // Needs at least a tag byte and a length byte.
        if (end - at < 2 || at[0] != tag)
            return false;
        size_t len = at[1];
        at += 2;
        if (len & 0x80) {
            const size_t width = len & 0x7f;
            // Rejects indefinite length (0x80), lengths of more than 4 bytes and a leading zero
            // length byte, all of which are non-minimal or unsupported.
            if (width == 0 || width > 4 || size_t(end - at) < width || at[0] == 0)
                return false;
            len = 0;
            for (size_t i = 0; i < width; ++i)
                len = len << 8 | *at++;
            // Long form used for a length under 128 is not minimal, so it is refused.
            if (len < 0x80)
                return false;
        }
        // The content must fit in what remains, so no inner view ever runs past end.
        if (len > size_t(end - at))
            return false;
        inner = Der(at, at + len);
        at += len;
        return true;
    }

    // A non-negative INTEGER in its shortest form, as its magnitude without leading zeros.
    bool number(Bytes &out) {
        Der v;
        // Empty content and a set sign bit (a negative number) are both refused.
        if (!take(kInteger, v) || v.done() || v.at[0] & 0x80)
            return false;
        // A leading 0x00 is allowed only when the next byte has its high bit set; otherwise the
        // encoding is not minimal.
        if (v.at[0] == 0 && v.end - v.at > 1 && !(v.at[1] & 0x80))
            return false;
        // Strips that sign byte, so the value zero (02 01 00) comes out as an empty magnitude,
        // which is what zero() tests for.
        out.assign(v.at[0] == 0 ? v.at + 1 : v.at, v.end);
        return true;
    }

    bool zero() {
        Bytes v;
        return number(v) && v.empty();
    }

    // The NULL must be empty and must be the last element in the identifier.
    bool rsaAlgorithm() {
        Der alg, oid, null;
        return take(kSequence, alg) && alg.take(kOid, oid) && Bytes(oid.at, oid.end) == kRsaOid &&
               alg.take(kNull, null) && null.done() && alg.done();
    }
};

bool readRsaPublic(Der der, RsaKey &key) {
    Der seq;
    // The RSAPublicKey body holds n then e, with nothing after either level.
    return der.take(kSequence, seq) && seq.number(key.n) && seq.number(key.e) && seq.done() && der.done();
}

} // namespace

std::string pemEncode(std::string_view label, const Bytes &der) {
    std::string body;
    // Each 3 input bytes become 4 characters. A short last group is padded with '=', so the bytes
    // 0x4D 0x61 give "TWE=".
    for (size_t i = 0; i < der.size(); i += 3) {
        const size_t n = std::min<size_t>(3, der.size() - i);
        const uint32_t v =
            uint32_t(der[i]) << 16 | (n > 1 ? uint32_t(der[i + 1]) << 8 : 0) | (n > 2 ? der[i + 2] : 0);
        for (size_t k = 0; k < 4; ++k)
            body += k <= n ? kBase64[v >> (18 - 6 * k) & 63] : '=';
    }
    std::string pem = "-----BEGIN " + std::string(label) + "-----\n";
    // Lines of 64 characters, as PEM writers use.
    for (size_t i = 0; i < body.size(); i += 64)
        pem += body.substr(i, 64) + "\n";
    return pem + "-----END " + std::string(label) + "-----\n";
}

bool pemDecode(std::string_view pem, std::string_view label, Bytes &der) {
    const std::string begin = "-----BEGIN " + std::string(label) + "-----",
                      end = "-----END " + std::string(label) + "-----";
    const size_t from = pem.find(begin);
    // The END marker is searched only after the BEGIN marker.
    const size_t to = from == pem.npos ? pem.npos : pem.find(end, from + begin.size());
    if (to == pem.npos)
        return false;
    der.clear();
    uint32_t bits = 0;
    int count = 0, padding = 0;
    // Only CR and LF are skipped; any other whitespace fails as a character outside the alphabet.
    for (char c : pem.substr(from + begin.size(), to - from - begin.size())) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == '=') {
            ++padding;
        } else {
            const char *at = std::char_traits<char>::find(kBase64, 64, c);
            // Data after a '=' is refused.
            if (!at || padding)
                return false;
            bits = bits << 6 | uint32_t(at - kBase64);
        }
        if (++count % 4 == 0) {
            if (padding > 2)
                return false;
            // Shifts a padded group so its bits fill the top of 24. For "TWE=", 18 bits shifted by
            // 6 give 24 bits, of which 2 bytes are emitted.
            bits <<= 6 * padding;
            for (int k = 0; k < 3 - padding; ++k)
                der.push_back(uint8_t(bits >> (16 - 8 * k)));
            bits = 0;
        }
    }
    // An incomplete last group of 4 or an empty result is a failure.
    return count % 4 == 0 && !der.empty();
}

std::string privateKeyPem(const RsaKey &k) {
    // RSAPrivateKey fields in PKCS#1 order: version 0, then n, e, d, p, q, dp, dq, qinv.
    const Bytes rsa = sequence({integer({}), integer(k.n), integer(k.e), integer(k.d), integer(k.p),
                                integer(k.q), integer(k.dp), integer(k.dq), integer(k.qinv)});
    // PrivateKeyInfo: version 0, the algorithm, then the RSA key wrapped in an OCTET STRING.
    return pemEncode("PRIVATE KEY", sequence({integer({}), rsaAlgorithm(), tlv(kOctetString, rsa)}));
}

std::string publicKeyPem(const RsaKey &k) {
    // A BIT STRING's first content byte counts the unused bits of its last byte.
    Bytes bits{0}; // no unused bits in the last byte
    const Bytes rsa = sequence({integer(k.n), integer(k.e)});
    bits.insert(bits.end(), rsa.begin(), rsa.end());
    return pemEncode("PUBLIC KEY", sequence({rsaAlgorithm(), tlv(kBitString, bits)}));
}

bool readPrivateKeyPem(std::string_view pem, RsaKey &key) {
    Bytes der;
    if (!pemDecode(pem, "PRIVATE KEY", der))
        return false;
    Der all(der), info, octets, rsa;
    RsaKey k;
    // Every level must be consumed exactly, so trailing bytes anywhere reject the key. key is
    // assigned only on success, so a failure leaves the caller's value untouched.
    const bool ok = all.take(kSequence, info) && all.done() && info.zero() && info.rsaAlgorithm() &&
                    info.take(kOctetString, octets) && info.done() && octets.take(kSequence, rsa) &&
                    octets.done() && rsa.zero() && rsa.number(k.n) && rsa.number(k.e) && rsa.number(k.d) &&
                    rsa.number(k.p) && rsa.number(k.q) && rsa.number(k.dp) && rsa.number(k.dq) &&
                    rsa.number(k.qinv) && rsa.done() && !k.n.empty();
    if (ok)
        key = std::move(k);
    return ok;
}

bool readPublicKeyPem(std::string_view pem, RsaKey &key) {
    Bytes der;
    if (!pemDecode(pem, "PUBLIC KEY", der))
        return false;
    Der all(der), info, bits;
    RsaKey k;
    // The increment consumes the unused-bits byte; bits is passed by value, so readRsaPublic
    // starts just after it.
    const bool ok = all.take(kSequence, info) && all.done() && info.rsaAlgorithm() &&
                    info.take(kBitString, bits) && info.done() && !bits.done() && *bits.at++ == 0 &&
                    readRsaPublic(bits, k) && !k.n.empty();
    if (ok)
        key = std::move(k);
    return ok;
}

} // namespace files
