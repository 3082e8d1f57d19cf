#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace hh::game {

// Strength, Power, masses and costs are signed 64-bit; the economy formulas run in single precision and land here.

/// A float truncated toward zero into the 64-bit range without undefined behaviour: values at or beyond ±2^63
/// (infinities included) saturate to the largest or smallest value, and NaN gives 0 — a formula that lost its
/// meaning (a division by a zero level span) then costs nothing and holds nothing, and never writes garbage into a
/// save. The economy formulas multiply 2^x ≥ 0 by positive constants, so only a negative multiplier from a table
/// can reach the negative end.
inline int64_t TruncateToInt64(float value) {
    constexpr float kTwoTo63 = 9223372036854775808.0f;
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo63)
        return std::numeric_limits<int64_t>::max();
    if (value <= -kTwoTo63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

/// a + b, saturated to the 64-bit range.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// a − b, saturated to the 64-bit range.
inline int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// a × b, saturated to the 64-bit range.
inline int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

} // namespace hh::game
