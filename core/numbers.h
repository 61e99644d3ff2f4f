// The game's arithmetic: rounding as the game defines it, and conversions
// from floats to integers that fail loudly instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace core {

// Thrown when a float can't become a 32-bit integer (NaN, infinite or out
// of range). Callers are guarded: the step that needed the number is
// abandoned and the game goes on.
class ConversionError : public std::range_error {
public:
    ConversionError() : std::range_error("number out of range") {}
};

// nearest(x): rounded to the nearest integer, halves to even.
inline std::int32_t Nearest(double x) {
    if (!std::isfinite(x)) throw ConversionError();
    const double r = std::nearbyint(x);
    if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw ConversionError();
    return static_cast<std::int32_t>(r);
}

// floor(x) as a 32-bit integer.
inline std::int32_t Floor(double x) { return Nearest(std::floor(x)); }

// sgn(x): -1, 0 or 1.
template <typename T>
constexpr int Sgn(T x) {
    return (x > T(0)) - (x < T(0));
}

// a \ b: integer division truncated toward zero (C++'s own), refusing a zero
// divisor and the one overflowing quotient.
inline std::int32_t IDiv(std::int32_t a, std::int32_t b) {
    if (b == 0 || (a == std::numeric_limits<std::int32_t>::min() && b == -1))
        throw ConversionError();
    return a / b;
}

}  // namespace core
