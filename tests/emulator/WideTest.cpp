// The 128-bit integer the money products use: exact values at the edges, and the compiler's own
// 128-bit integer as the reference over many operands where the compiler has one.
#include "emulator/model/Wide.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using ecf::Wide;

// Builds the digits from the lowest up by repeated % 10 and / 10. Division truncates toward zero,
// so a negative value gives negative remainders and only each digit's magnitude is taken. This
// prints the most negative value without negating it first. For -17: -17 % 10 = -7 and -17 / 10 =
// -1, then -1 % 10 = -1 and the quotient is 0, giving "17" and then "-17".
std::string decimal(Wide v) {
    const bool negative = v < 0;
    std::string digits;
    do {
        const int64_t d = int64_t(v % 10);
        digits.insert(digits.begin(), char('0' + (d < 0 ? -d : d)));
        v = v / 10;
    } while (v != 0);
    return negative ? "-" + digits : digits;
}

// 2^32 * 2^32 = 2^64, the first value whose low 64 bits are all zero. It is built by a product
// because no 64-bit literal can hold it.
const Wide kTwo64 = Wide::product(INT64_C(1) << 32, INT64_C(1) << 32);

// Each product is checked against its exact decimal text, so a wrong carry between the words shows
// as a wrong digit, not only as a wrong sign.
TEST(WideTest, ProductsInDecimal) {
    const struct {
        int64_t a, b;
        const char *product;
    } cases[] = {
        {0, 0, "0"},
        {INT64_MIN, 0, "0"},
        {-1, 1, "-1"},
        {-1, -1, "1"},
        {INT64_MAX, 1, "9223372036854775807"},
        {INT64_MIN, 1, "-9223372036854775808"},
        {INT64_MIN, -1, "9223372036854775808"}, // past 64 bits by one
        {INT64_MAX, INT64_MAX, "85070591730234615847396907784232501249"},
        {INT64_MIN, INT64_MIN, "85070591730234615865843651857942052864"}, // 2^126
        {INT64_MIN, INT64_MAX, "-85070591730234615856620279821087277056"},
        {INT64_C(4294967296), INT64_C(4294967296), "18446744073709551616"}, // carries into the high word
        {INT64_C(4294967295), INT64_C(4294967295), "18446744065119617025"},
        {-INT64_C(999999999999999999), INT64_C(10000), "-9999999999999999990000"},
    };
    // The message names both operands, since a decimal mismatch alone does not show which case
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(decimal(Wide::product(c.a, c.b)), c.product) << c.a << " * " << c.b;
}

// The quotient is truncated toward zero and the remainder takes the dividend's sign, as the
// built-in integers do. For -7 / 2 the quotient is -3 and the remainder is -1, because -3 * 2 +
// (-1) = -7.
TEST(WideTest, DivisionTruncatesTowardZero) {
    const struct {
        Wide a, b;
        const char *quotient, *remainder;
    } cases[] = {
        {7, 2, "3", "1"},
        {-7, 2, "-3", "-1"},
        {7, -2, "-3", "1"},
        {-7, -2, "3", "-1"},
        {-1, INT64_MAX, "0", "-1"},
        {INT64_MIN, -1, "9223372036854775808", "0"},
        {Wide::product(INT64_MIN, INT64_MIN), 3, "28356863910078205288614550619314017621", "1"},
        {Wide::product(INT64_MIN, INT64_MAX), 10000, "-8507059173023461585662027982108727", "-7056"},
        {Wide::product(INT64_MAX, INT64_MAX), Wide::product(INT64_MAX, 2), "4611686018427387903",
         "9223372036854775807"},
        {Wide(0) - kTwo64, kTwo64 + 1, "0", "-18446744073709551616"},
        {kTwo64 + kTwo64 + 5, kTwo64, "2", "5"},
        {INT64_MAX, kTwo64, "0", "9223372036854775807"}, // a divisor wider than the dividend
    };
    // Both results are checked on every case, since a quotient can be right while the remainder
    // has the wrong sign.
    for (const auto &c : cases) {
        EXPECT_EQ(decimal(c.a / c.b), c.quotient) << decimal(c.a) << " / " << decimal(c.b);
        EXPECT_EQ(decimal(c.a % c.b), c.remainder) << decimal(c.a) << " % " << decimal(c.b);
    }
}

TEST(WideTest, SumsCarryAndWrap) {
    EXPECT_EQ(decimal(Wide(INT64_MAX) + 1), "9223372036854775808");
    EXPECT_EQ(decimal(Wide(INT64_MIN) - 1), "-9223372036854775809");
    EXPECT_EQ(decimal(Wide(-1) + 1), "0");
    EXPECT_EQ(decimal(kTwo64 - 1), "18446744073709551615"); // a borrow from the high word
    Wide top = Wide::product(INT64_MIN, INT64_MIN);
    top += top; // 2^127 wraps to the most negative value, as two's complement does
    EXPECT_EQ(decimal(top), "-170141183460469231731687303715884105728");
    EXPECT_EQ(decimal(top - 1), "170141183460469231731687303715884105727");
    // top is -2^127, and dividing by -2 gives 2^126, which fits. Dividing by -1 would not.
    EXPECT_EQ(decimal(top / -2), "85070591730234615865843651857942052864");
    // Back to 64 bits: the low bits, as a cast does.
    EXPECT_EQ(int64_t(kTwo64 + 5), 5);
    // -(2^64 + 5) has the low word of -5, so the cast drops the whole high word.
    EXPECT_EQ(int64_t(Wide(0) - kTwo64 - 5), -5);
    EXPECT_EQ(int64_t(Wide(INT64_MAX) + 1), INT64_MIN);
}

// The list is strictly ascending. It holds values that differ only in the high word, only in the
// low word, and across the sign.
TEST(WideTest, OrderAcrossTheWords) {
    // 2^126 + 2^126 wraps to the most negative value, so it comes first in the list.
    const Wide kTwo127 = Wide::product(INT64_MIN, INT64_MIN) + Wide::product(INT64_MIN, INT64_MIN);
    const std::vector<Wide> ascending = {
        kTwo127,   kTwo127 + 1,         Wide(0) - kTwo64, Wide(INT64_MIN) - 1, INT64_MIN,  -1, 0, 1,
        INT64_MAX, Wide(INT64_MAX) + 1, kTwo64,           kTwo64 + 1,          kTwo127 - 1};
    // Every ordered pair is checked, including each value with itself, so <, == and >= are each
    // tested in both directions.
    for (size_t i = 0; i < ascending.size(); ++i)
        for (size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << ' ' << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << ' ' << j;
            EXPECT_EQ(ascending[i] >= ascending[j], i >= j) << i << ' ' << j;
        }
}

#ifdef __SIZEOF_INT128__
// Signed overflow of the native type is undefined, so its sums wrap through the unsigned type.
__int128 wrapAdd(__int128 a, __int128 b) {
    return __int128((unsigned __int128)a + (unsigned __int128)b);
}
__int128 wrapSub(__int128 a, __int128 b) {
    return __int128((unsigned __int128)a - (unsigned __int128)b);
}

// The value is negated in the unsigned type, because the most negative value's magnitude, 2^127,
// has no signed form.
std::string decimal(__int128 v) {
    const bool negative = v < 0;
    unsigned __int128 m = negative ? 0 - (unsigned __int128)v : (unsigned __int128)v;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m);
    return negative ? "-" + digits : digits;
}

// One value two ways: built from 64-bit operands by the same steps on both.
struct Pair {
    // The value under test and its native reference, kept side by side so each comparison can be
    // checked on both at once.
    Wide w;
    __int128 n;
};

// The fixed seed makes every run draw the same 50000 operand sets, so a failure can be repeated.
TEST(WideTest, AgreesWithTheNativeType) {
    std::mt19937_64 rng(20240611);
    // The extremes, the values around 2^32 where a 64-bit operand splits into halves, and small
    // values that are common in money amounts.
    const int64_t edges[] = {INT64_MIN,
                             INT64_MIN + 1,
                             -(INT64_C(1) << 32),
                             -(INT64_C(1) << 32) + 1,
                             -10000,
                             -1,
                             0,
                             1,
                             2,
                             10000,
                             1000000,
                             (INT64_C(1) << 32) - 1,
                             INT64_C(1) << 32,
                             INT64_C(1) << 62,
                             INT64_MAX - 1,
                             INT64_MAX};
    // A third of the operands come from the edges, a third are full 64-bit values, and a third are
    // shifted right by 0 to 63 bits to get a random width.
    const auto operand = [&]() -> int64_t {
        switch (rng() % 3) {
        case 0:
            return edges[rng() % std::size(edges)];
        case 1:
            return int64_t(rng()); // any width
        default:
            return int64_t(rng()) >> (rng() % 64); // a random width, either sign
        }
    };
    // Single products, and sums and differences of two, which reach past 2^126 to 2^127 and wrap.
    const auto value = [&]() -> Pair {
        const int64_t a = operand(), b = operand(), c = operand(), d = operand();
        const Wide w = Wide::product(a, b), x = Wide::product(c, d);
        const __int128 n = __int128(a) * b, y = __int128(c) * d;
        // Case 3 returns a plain 64-bit value, so some compared pairs fit in one word and others
        // do not.
        switch (rng() % 4) {
        case 0:
            return {w, n};
        case 1:
            return {w + x, wrapAdd(n, y)};
        case 2:
            return {w - x, wrapSub(n, y)};
        default:
            return {Wide(a), __int128(a)};
        }
    };
    // The most negative native value, reached through the unsigned type because no literal spells
    // it.
    const __int128 nativeMin = __int128((unsigned __int128)1 << 127);
    for (int i = 0; i < 50000; ++i) {
        const Pair p = value(), q = value();
        ASSERT_EQ(decimal(p.w), decimal(p.n));
        ASSERT_EQ(p.w < q.w, p.n < q.n) << decimal(p.n) << " < " << decimal(q.n);
        ASSERT_EQ(p.w == q.w, p.n == q.n) << decimal(p.n) << " == " << decimal(q.n);
        // On both sides the conversion keeps only the low 64 bits.
        ASSERT_EQ(int64_t(p.w), int64_t(p.n)) << decimal(p.n);
        // Divisors of 64 bits, as the money sites use, and of 128, as the share-out's total is.
        const int64_t small = operand();
        for (const Pair &d : {Pair{small, small}, q}) {
            // Zero has no quotient. -2^127 / -1 would be 2^127, which overflows the native type
            // and so leaves no reference to compare against.
            if (d.n == 0 || (p.n == nativeMin && d.n == -1))
                continue;
            ASSERT_EQ(decimal(p.w / d.w), decimal(p.n / d.n)) << decimal(p.n) << " / " << decimal(d.n);
            ASSERT_EQ(decimal(p.w % d.w), decimal(p.n % d.n)) << decimal(p.n) << " % " << decimal(d.n);
        }
    }
}
#endif

} // namespace
