/*
 * Fills 16 bytes from a per-thread generator, stamps the version and variant bits, and prints them
 * as lowercase hex.
 */
#include "engine/core/Uuid.h"

#include <array>
#include <random>

#include <fmt/format.h>

namespace hh {

std::string NewUuidV4() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        const uint64_t word = engine();
        for (size_t b = 0; b < 8; ++b)
            bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    // Only the high four bits change: 0xb7 becomes 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

} // namespace hh
