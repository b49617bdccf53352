#pragma once
// A signed 128-bit integer for money products that pass 64 bits (amount * weight, value * rate),
// in standard C++: the 32-bit Windows compiler has no 128-bit integer type. It answers as the
// compiler's 128-bit integer does where one exists: two's complement, division truncating toward
// zero, the remainder taking the dividend's sign, and a conversion to 64 bits keeping the low ones.
#include <compare>
#include <cstdint>

namespace ecf {

class Wide {
public:
    constexpr Wide(int64_t v = 0) : hi_(v < 0 ? ~uint64_t(0) : 0), lo_(uint64_t(v)) {}

    // a * b in full.
    static Wide product(int64_t a, int64_t b);

    friend constexpr Wide operator+(Wide a, Wide b) {
        const uint64_t lo = a.lo_ + b.lo_;
        return Wide(a.hi_ + b.hi_ + (lo < a.lo_), lo);
    }
    friend constexpr Wide operator-(Wide a, Wide b) {
        return Wide(a.hi_ - b.hi_ - (a.lo_ < b.lo_), a.lo_ - b.lo_);
    }
    constexpr Wide &operator+=(Wide b) { return *this = *this + b; }
    constexpr Wide &operator-=(Wide b) { return *this = *this - b; }

    // Truncating toward zero; the divisor is not zero.
    friend Wide operator/(Wide a, Wide b);
    // Zero or of the dividend's sign, so a == a / b * b + a % b.
    friend Wide operator%(Wide a, Wide b);

    friend constexpr bool operator==(Wide a, Wide b) = default;
    friend constexpr std::strong_ordering operator<=>(Wide a, Wide b) {
        if (a.hi_ != b.hi_)
            return int64_t(a.hi_) <=> int64_t(b.hi_);
        return a.lo_ <=> b.lo_;
    }

    // The low 64 bits, as a cast of a 128-bit integer to 64 bits gives them.
    constexpr explicit operator int64_t() const { return int64_t(lo_); }

private:
    constexpr Wide(uint64_t hi, uint64_t lo) : hi_(hi), lo_(lo) {}
    static Wide divide(Wide a, Wide b, Wide &rest);

    uint64_t hi_, lo_; // hi_'s top bit is the sign
};

} // namespace ecf
