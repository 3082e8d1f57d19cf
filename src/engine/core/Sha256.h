#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

/// SHA-256 (FIPS 180-4) of a byte string, for builds without a crypto library (the browser's).
std::array<uint8_t, 32> Sha256(std::string_view bytes);

/// The digest as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace hh
