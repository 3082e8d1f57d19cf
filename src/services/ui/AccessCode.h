#pragma once
#include <string>
#include <string_view>

namespace hh::services {

/// Lower-case hex SHA-256 of the text (OpenSSL EVP; the browser build has no OpenSSL and uses the engine's own).
std::string Sha256Hex(std::string_view text);
/// Whether the text hashes to `expectedHex` (case-insensitive hex); compared in constant time, so a wrong code gives
/// away nothing of the right one. An empty or malformed hash matches nothing.
bool MatchesSha256(std::string_view text, std::string_view expectedHex);

} // namespace hh::services
