/*
 * Computes a text's SHA-256 through OpenSSL's one-shot EVP digest and returns it as 64 lowercase
 * hex digits.
 */
#include <array>

#include <openssl/evp.h>

#include "engine/core/Assert.h"
#include "services/ui/AccessCode.h"

namespace hh::services {

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const bool hashed = EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) == 1;
    HH_ASSERT(hashed && length == 32, "SHA-256 through OpenSSL EVP failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, then the low four: byte 0x3f becomes "3f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

} // namespace hh::services
