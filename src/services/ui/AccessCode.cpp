/*
 * Hashes a text with SHA-256 and compares the result with an expected hex digest. MatchesSha256
 * checks and lower-cases the expected digest first, because Sha256Hex writes lower case.
 */
#include "services/ui/AccessCode.h"

#include <array>
#include <cctype>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/core/Assert.h"

namespace hh::services {

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const bool hashed = EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) == 1;
    HH_ASSERT(hashed && length == 32, "SHA-256 through OpenSSL EVP failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: byte 0xA7 gives "a7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

bool MatchesSha256(std::string_view text, std::string_view expectedHex) {
    // 32 bytes make 64 hex digits. CRYPTO_memcmp below reads that many from both strings, so a
    // shorter one must not reach it.
    if (expectedHex.size() != 64)
        return false;
    std::string expected;
    for (char c : expectedHex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string actual = Sha256Hex(text);
    return CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

} // namespace hh::services
