#include "emulator/model/Wide.h"

namespace ecf {
namespace {

// An unsigned 128-bit magnitude and the few steps of long division on it.
struct U128 {
    uint64_t hi = 0, lo = 0;

    bool operator>=(const U128 &o) const { return hi != o.hi ? hi > o.hi : lo >= o.lo; }
    void subtract(const U128 &o) {
        hi = hi - o.hi - (lo < o.lo);
        lo -= o.lo;
    }
    void shiftInBit(unsigned bit) {
        hi = hi << 1 | lo >> 63;
        lo = lo << 1 | bit;
    }
    unsigned bitAt(int i) const { return unsigned((i >= 64 ? hi >> (i - 64) : lo >> i) & 1); }
    void setBit(int i) { (i >= 64 ? hi : lo) |= uint64_t(1) << (i & 63); }
    int width() const {
        int w = 0;
        for (uint64_t top = hi ? hi : lo; top; top >>= 1)
            ++w;
        return hi ? w + 64 : w;
    }
};

// The magnitude of a two's complement value: 2^127 for the most negative.
U128 magnitude(uint64_t hi, uint64_t lo) {
    if (!(hi >> 63))
        return {hi, lo};
    return {~hi + (lo == 0), ~lo + 1};
}

} // namespace

Wide Wide::product(int64_t a, int64_t b) {
    const uint64_t x = a < 0 ? 0 - uint64_t(a) : uint64_t(a), y = b < 0 ? 0 - uint64_t(b) : uint64_t(b);
    // Schoolbook on 32-bit halves: each partial product fits in 64 bits.
    const uint64_t x0 = x & 0xffffffff, x1 = x >> 32, y0 = y & 0xffffffff, y1 = y >> 32;
    const uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
    const uint64_t mid = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
    const Wide m(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffff));
    return (a < 0) != (b < 0) ? Wide(0) - m : m;
}

Wide Wide::divide(Wide a, Wide b, Wide &rest) {
    const U128 n = magnitude(a.hi_, a.lo_), d = magnitude(b.hi_, b.lo_);
    U128 q, r;
    if (!n.hi && !d.hi) {
        q.lo = d.lo ? n.lo / d.lo : 0;
        r.lo = d.lo ? n.lo % d.lo : 0;
    } else {
        // One bit of the quotient a step, from the dividend's highest set bit down.
        for (int i = n.width() - 1; i >= 0; --i) {
            r.shiftInBit(n.bitAt(i));
            if (r >= d) {
                r.subtract(d);
                q.setBit(i);
            }
        }
    }
    const bool negative = a.hi_ >> 63;
    rest = negative ? Wide(0) - Wide(r.hi, r.lo) : Wide(r.hi, r.lo);
    const Wide quotient(q.hi, q.lo);
    return negative != bool(b.hi_ >> 63) ? Wide(0) - quotient : quotient;
}

Wide operator/(Wide a, Wide b) {
    Wide rest;
    return Wide::divide(a, b, rest);
}

Wide operator%(Wide a, Wide b) {
    Wide rest;
    Wide::divide(a, b, rest);
    return rest;
}

} // namespace ecf
