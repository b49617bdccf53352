// RSA keys as PEM from raw key numbers, the form a Windows memory's key is written and read in:
// byte for byte OpenSSL's text for the same key, and malformed text refused.
#include "emulator/files/KeyPem.h"
#include "emulator/files/Ead.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using files::Bytes;
using files::RsaKey;

Bytes hexBytes(const char *hex) {
    Bytes out;
    for (const char *p = hex; p[0] && p[1]; p += 2) {
        if (*p == ' ')
            --p;
        else
            out.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
    }
    return out;
}

size_t find(const Bytes &der, const Bytes &what) {
    return size_t(std::search(der.begin(), der.end(), what.begin(), what.end()) - der.begin());
}

const Bytes kRsaOid = hexBytes("06092a864886f70d010101");

// Key pairs made by the signer's makeKeyPair, made once: on Linux OpenSSL's, so these are its
// texts (under Windows, CNG's numbers in this writer's text). The numbers' widths vary from key to
// key (a d or a CRT number a byte short, a high bit that needs its 0x00), so several.
const std::vector<memory::KeyPair> &madeKeys() {
    static const std::vector<memory::KeyPair> keys = [] {
        std::vector<memory::KeyPair> k(12);
        for (auto &pair : k)
            if (!files::makeKeyPair(pair))
                return std::vector<memory::KeyPair>();
        return k;
    }();
    return keys;
}

TEST(KeyPemTest, MadeKeysReadAndWriteBackByteForByte) {
    ASSERT_FALSE(madeKeys().empty()) << "no key pair made";
    for (const auto &pair : madeKeys()) {
        RsaKey priv, pub;
        ASSERT_TRUE(files::readPrivateKeyPem(pair.privatePem, priv)) << pair.privatePem;
        ASSERT_TRUE(files::readPublicKeyPem(pair.publicPem, pub)) << pair.publicPem;
        EXPECT_EQ(priv.n.size(), 128u);
        EXPECT_TRUE(priv.n.front() & 0x80); // a 1024-bit modulus, written with a 0x00 before it
        EXPECT_EQ(priv.e, Bytes({1, 0, 1}));
        EXPECT_EQ(pub.n, priv.n);
        EXPECT_EQ(pub.e, priv.e);
        EXPECT_TRUE(pub.d.empty() && pub.p.empty());
        EXPECT_EQ(files::privateKeyPem(priv), pair.privatePem);
        EXPECT_EQ(files::publicKeyPem(pub), pair.publicPem);
        EXPECT_EQ(files::publicKeyPem(priv), pair.publicPem); // the public half of the private key

        // CNG hands the numbers over at fixed widths, zeros in front: the same text.
        RsaKey padded = priv;
        for (Bytes *b : {&padded.d, &padded.p, &padded.q, &padded.dp, &padded.dq, &padded.qinv, &padded.e})
            b->insert(b->begin(), 3, 0);
        EXPECT_EQ(files::privateKeyPem(padded), pair.privatePem);
        EXPECT_EQ(files::publicKeyPem(padded), pair.publicPem);
    }
}

TEST(KeyPemTest, IntegersInTheirShortestForm) {
    const struct {
        Bytes n, e;
        const char *der; // the RSAPublicKey inside the BIT STRING
    } cases[] = {
        {{0x80}, {0x03}, "30 07 02 02 00 80 02 01 03"},                // a high bit takes a 0x00
        {{0x00, 0x00, 0x7f}, {}, "30 06 02 01 7f 02 01 00"},           // leading zeros go, zero is 0x00
        {{0x01, 0x00}, {0x00, 0x80}, "30 08 02 02 01 00 02 02 00 80"}, // inner zeros stay
    };
    for (const auto &c : cases) {
        RsaKey k;
        k.n = c.n;
        k.e = c.e;
        Bytes der;
        ASSERT_TRUE(files::pemDecode(files::publicKeyPem(k), "PUBLIC KEY", der));
        const Bytes want = hexBytes(c.der);
        ASSERT_GE(der.size(), want.size());
        EXPECT_EQ(Bytes(der.end() - want.size(), der.end()), want) << c.der;
    }
    // Lengths past 127 and 255 take the long forms (0x81 n, 0x82 n n), and read back.
    std::mt19937 rng(7);
    for (size_t width : {1, 126, 127, 128, 200, 255, 256, 300, 1000}) {
        RsaKey k;
        for (Bytes *b : {&k.n, &k.e, &k.d, &k.p, &k.q, &k.dp, &k.dq, &k.qinv}) {
            b->resize(width);
            for (auto &x : *b)
                x = uint8_t(rng());
            b->front() |= 1; // no leading zero, so it reads back as it was
        }
        RsaKey back;
        ASSERT_TRUE(files::readPrivateKeyPem(files::privateKeyPem(k), back)) << width;
        EXPECT_EQ(back.n, k.n);
        EXPECT_EQ(back.qinv, k.qinv);
        EXPECT_EQ(files::privateKeyPem(back), files::privateKeyPem(k));
        ASSERT_TRUE(files::readPublicKeyPem(files::publicKeyPem(k), back)) << width;
        EXPECT_EQ(back.e, k.e);
    }
}

std::string repeat(const std::string &s, int n) {
    std::string out;
    while (n-- > 0)
        out += s;
    return out;
}

TEST(KeyPemTest, Base64InLinesOf64) {
    // fb fb fb is "+/v7"; a last single fb is "+w==".
    EXPECT_EQ(files::pemEncode("X", Bytes(100, 0xfb)), "-----BEGIN X-----\n" + repeat("+/v7", 16) + "\n" +
                                                           repeat("+/v7", 16) +
                                                           "\n+/v7+w==\n-----END X-----\n");
    std::mt19937 rng(11);
    for (size_t n = 1; n < 200; ++n) {
        Bytes b(n);
        for (auto &x : b)
            x = uint8_t(rng());
        Bytes back;
        ASSERT_TRUE(files::pemDecode(files::pemEncode("X", b), "X", back)) << n;
        EXPECT_EQ(back, b) << n;
    }
    Bytes back;
    EXPECT_TRUE(
        files::pemDecode("text before\r\n-----BEGIN X-----\r\nAAEC\r\n-----END X-----\r\n", "X", back));
    EXPECT_EQ(back, Bytes({0, 1, 2}));
    const struct {
        const char *body;
        const char *bytes; // null: refused
    } cases[] = {
        {"AAECAw==", "00010203"},
        {"AAECAwQ=", "0001020304"},
        {"AAEC\nAwQF", "000102030405"},
        {"AA=A", nullptr},
        {"AA==AAAA", nullptr},
        {"AAAAA===", nullptr},
        {"AAE", nullptr},
        {"AA*A", nullptr},
        {"AA A", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const bool read =
            files::pemDecode("-----BEGIN X-----\n" + std::string(c.body) + "\n-----END X-----\n", "X", back);
        EXPECT_EQ(read, c.bytes != nullptr) << c.body;
        if (read && c.bytes) {
            EXPECT_EQ(back, hexBytes(c.bytes)) << c.body;
        }
    }
}

Bytes tlv(uint8_t tag, const Bytes &content) {
    Bytes out{tag};
    if (content.size() >= 0x100)
        out.insert(out.end(), {0x82, uint8_t(content.size() >> 8), uint8_t(content.size())});
    else if (content.size() >= 0x80)
        out.insert(out.end(), {0x81, uint8_t(content.size())});
    else
        out.push_back(uint8_t(content.size()));
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Re-wraps a changed DER as PEM with the label the reader wants.
std::string privatePem(const Bytes &der) {
    return files::pemEncode("PRIVATE KEY", der);
}
std::string publicPem(const Bytes &der) {
    return files::pemEncode("PUBLIC KEY", der);
}

TEST(KeyPemTest, MalformedKeysRefused) {
    ASSERT_FALSE(madeKeys().empty());
    const memory::KeyPair &pair = madeKeys().front();
    Bytes priv, pub;
    ASSERT_TRUE(files::pemDecode(pair.privatePem, "PRIVATE KEY", priv));
    ASSERT_TRUE(files::pemDecode(pair.publicPem, "PUBLIC KEY", pub));
    RsaKey k;
    ASSERT_TRUE(files::readPrivateKeyPem(privatePem(priv), k));

    const auto changed = [](Bytes der, size_t at, std::initializer_list<uint8_t> with) {
        std::copy(with.begin(), with.end(), der.begin() + at);
        return der;
    };
    const size_t privOid = find(priv, kRsaOid), pubOid = find(pub, kRsaOid);
    const size_t inner = find(priv, hexBytes("020100028181")); // RSAPrivateKey's version and n
    ASSERT_LT(privOid, priv.size());
    ASSERT_LT(inner, priv.size());
    const struct {
        const char *what;
        std::string pem;
        bool isPrivate;
    } cases[] = {
        {"sha1WithRSAEncryption", privatePem(changed(priv, privOid + 10, {0x05})), true},
        {"public key with another OID", publicPem(changed(pub, pubOid + 10, {0x0a})), false},
        {"parameters not NULL", privatePem(changed(priv, privOid + 11, {0x04})), true},
        {"multi-prime version", privatePem(changed(priv, inner + 2, {0x01})), true},
        {"negative modulus", privatePem(changed(priv, inner + 6, {0x80})), true},
        {"modulus longer than its key", privatePem(changed(priv, inner + 4, {0x82, 0x7f})), true},
        {"outer length past the end", privatePem(changed(priv, 3, {uint8_t(priv[3] + 1)})), true},
        {"bit string with unused bits", publicPem(changed(pub, pubOid + 16, {0x01})), false},
        {"a private key read as public", pair.privatePem, false},
        {"a public key read as private", pair.publicPem, true},
        {"a character outside base64", std::string(pair.privatePem).replace(40, 1, "*"), true},
        {"padding inside", std::string(pair.publicPem).replace(40, 1, "="), false},
        {"a character missing", std::string(pair.publicPem).erase(40, 1), false},
        {"no end line", pair.privatePem.substr(0, pair.privatePem.find("-----END")), true},
        {"empty", "", true},
    };
    for (const auto &c : cases) {
        RsaKey out;
        EXPECT_FALSE(c.isPrivate ? files::readPrivateKeyPem(c.pem, out) : files::readPublicKeyPem(c.pem, out))
            << c.what;
    }
    // Bytes after the key at each level: after the whole, after the octet string (where PKCS#8
    // keeps attributes), inside it after the RSA key, and inside the RSA key after its numbers.
    const Bytes version = hexBytes("020100"), algorithm = hexBytes("300d06092a864886f70d0101010500");
    const Bytes rsa(priv.begin() + inner - 4, priv.end()), numbers(priv.begin() + inner, priv.end());
    ASSERT_EQ(tlv(0x30, version + algorithm + tlv(0x04, rsa)), priv); // the pieces as OpenSSL wrote them
    for (const Bytes &der :
         {priv + hexBytes("00"), tlv(0x30, version + algorithm + tlv(0x04, rsa) + hexBytes("a000")),
          tlv(0x30, version + algorithm + tlv(0x04, rsa + hexBytes("0500"))),
          tlv(0x30, version + algorithm + tlv(0x04, tlv(0x30, numbers + version)))})
        EXPECT_FALSE(files::readPrivateKeyPem(privatePem(der), k)) << der.size();
    // Every shortening of the DER, and of the text, is refused.
    for (size_t n = 0; n < priv.size(); ++n)
        ASSERT_FALSE(files::readPrivateKeyPem(privatePem(Bytes(priv.begin(), priv.begin() + n)), k)) << n;
    for (size_t n = 0; n < pub.size(); ++n)
        ASSERT_FALSE(files::readPublicKeyPem(publicPem(Bytes(pub.begin(), pub.begin() + n)), k)) << n;
    for (size_t n = 0; n + 1 < pair.publicPem.size(); ++n)
        ASSERT_FALSE(files::readPublicKeyPem(pair.publicPem.substr(0, n), k)) << n;
    // Any one byte changed anywhere: read or refused, never past the text (the sanitizers watch).
    for (size_t at = 0; at < priv.size(); ++at)
        for (uint8_t v : {0x00, 0x7f, 0x80, 0xff}) {
            RsaKey out;
            files::readPrivateKeyPem(privatePem(changed(priv, at, {v})), out);
        }
}

// The DER rules on a small public key whose every byte is in sight: n 0x80, e 3.
TEST(KeyPemTest, DerInItsOneForm) {
    const struct {
        const char *what, *der;
        bool read;
    } cases[] = {
        {"as written", "301b 300d06092a864886f70d0101010500 030a00 3007 02020080 020103", true},
        {"long form for a short length", "301c 300d06092a864886f70d0101010500 030b00 3008 0281020080 020103",
         false},
        {"a zero byte too many", "301c 300d06092a864886f70d0101010500 030b00 3008 0203000080 020103", false},
        {"negative", "301a 300d06092a864886f70d0101010500 030900 3006 020180 020103", false},
        {"empty integer", "3019 300d06092a864886f70d0101010500 030800 3005 0200 020103", false},
        {"indefinite length", "301b 300d06092a864886f70d0101010500 030a00 3080 02020080 020103", false},
        {"integer past its sequence", "301b 300d06092a864886f70d0101010500 030a00 3007 02020080 020203",
         false},
        {"a third number", "301e 300d06092a864886f70d0101010500 030d00 300a 02020080 020103 020101", false},
        {"no exponent", "3018 300d06092a864886f70d0101010500 030700 3004 02020080", false},
        {"zero modulus", "3019 300d06092a864886f70d0101010500 030800 3006 020100 020103", false},
    };
    for (const auto &c : cases) {
        RsaKey k;
        EXPECT_EQ(files::readPublicKeyPem(publicPem(hexBytes(c.der)), k), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(files::publicKeyPem(k), publicPem(hexBytes(c.der)));
        }
    }
}

} // namespace
