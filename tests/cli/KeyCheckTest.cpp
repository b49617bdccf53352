// The check of the printer's key pair, built twice: with OpenSSL's reader (tolvo on Linux) and
// with the reader of the printer's Windows signer (tolvo.exe), each given the same pairs.
#include "cli/KeyCheck.h"
#include "emulator/files/Ead.h"

#include <gtest/gtest.h>

namespace {

using files::KeyFault;

memory::KeyPair made() {
    memory::KeyPair k;
    EXPECT_TRUE(files::makeKeyPair(k));
    return k;
}

TEST(KeyCheckTest, TellsASoundPairFromEachFault) {
    const memory::KeyPair key = made(), other = made();
    std::string flipped = key.publicPem;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        const char *what;
        std::string privatePem, publicPem;
        KeyFault fault;
    } cases[] = {
        {"the pair as made", key.privatePem, key.publicPem, KeyFault::None},
        {"another pair, as made", other.privatePem, other.publicPem, KeyFault::None},
        {"private half cut short", key.privatePem.substr(0, 300), key.publicPem, KeyFault::PrivateUnreadable},
        {"private half empty", "", key.publicPem, KeyFault::PrivateUnreadable},
        {"public half as the private", key.privatePem, key.privatePem, KeyFault::PublicUnreadable},
        {"public half cut short", key.privatePem, key.publicPem.substr(0, 120), KeyFault::PublicUnreadable},
        {"public half of another pair", key.privatePem, other.publicPem, KeyFault::Mismatch},
        {"public modulus changed", key.privatePem, flipped, KeyFault::Mismatch},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::checkKeyPair({c.privatePem, c.publicPem}), c.fault) << c.what;
}

} // namespace
