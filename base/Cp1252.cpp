/*
 * Converts between cp1252 bytes and Unicode text by way of code points. Bytes below 0x80 and from
 * 0xA0 up equal their code point, and bytes 0x80..0x9F go through the kHigh table in both
 * directions. utf8At also rejects overlong forms, surrogates and values past U+10FFFF; isUtf8
 * applies it across a whole string.
 */
#include "base/Cp1252.h"

#include <cstdint>

namespace base {
namespace {

// Code points of bytes 0x80..0x9F; the undefined ones keep their C1 value.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one, two or three bytes. Its one caller passes only code points that come from a cp1252
// byte or from the kHigh table.
void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char toByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    // Any code point with no cp1252 byte, including every one above U+FFFF, becomes '?'.
    return '?';
}

} // namespace

std::string cp1252ToUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() + in.size() / 4);
    for (unsigned char c : in)
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : char32_t(c));
    return out;
}

std::string utf8ToCp1252(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<unsigned char>(in[i]);
        int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool ok = len > 0 && i + len <= in.size();
        // For example, 'é' as C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which toByte writes as byte
        // 0xE9.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += static_cast<char>(c); // not UTF-8: keep the byte as it is
            ++i;
            continue;
        }
        out += toByte(cp);
        i += len;
    }
    return out;
}

std::string utf16ToCp1252(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    // The loop needs two bytes, so an odd trailing byte is never read. Little-endian 41 00 gives
    // unit 0x0041, which becomes 'A'.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = bigEndian ? (char32_t(a) << 8 | b) : (char32_t(b) << 8 | a);
        // A high surrogate followed by a low one is consumed as a pair. With no low one after it,
        // only the high unit is skipped, and the next unit is read on its own; either way, one '?'
        // is written.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + 2]),
                       d = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t low = bigEndian ? (char32_t(c) << 8 | d) : (char32_t(d) << 8 | c);
            if (low >= 0xDC00 && low <= 0xDFFF)
                i += 2; // one character beyond cp1252
            out += '?';
            continue;
        }
        // A surrogate left on its own, such as a high one in the last two bytes, also becomes '?'.
        out += unit >= 0xD800 && unit <= 0xDFFF ? '?' : toByte(unit);
    }
    return out;
}

size_t utf8At(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // The shortest form only, and no surrogates: anything else is another encoding's bytes.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, which is below kLeast[2] = 0x80, so it is rejected as
    // overlong. ED A0 80 decodes to 0xD800, a surrogate, and is rejected too.
    return cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0 : n;
}

bool isUtf8(std::string_view in) {
    // n is set by each check before i advances by it, and empty input returns true.
    for (size_t i = 0, n = 0; i < in.size(); i += n)
        if ((n = utf8At(in, i)) == 0)
            return false;
    return true;
}

} // namespace base
