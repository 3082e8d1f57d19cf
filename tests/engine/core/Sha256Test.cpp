/*
 * Checks Sha256Hex against fixed digests, then against a second implementation over 257
 * consecutive lengths, where padding mistakes would show.
 */
#include "engine/core/Sha256.h"

#include <gtest/gtest.h>

#include "services/ui/AccessCode.h"

namespace hh {
namespace {

struct DigestCase {
    std::string text;
    const char* hex;
};

TEST(Sha256, GivesTheStandardsTestVectors) {
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const DigestCase& c : cases)
        EXPECT_EQ(Sha256Hex(c.text), c.hex) << "a text of " << c.text.size() << " bytes";
}

// Every length across the one- and two-block tails and the block edges, against the native build's OpenSSL.
TEST(Sha256, AgreesWithOpenSslAtEveryLengthUpToFourBlocks) {
    std::string text;
    // The text grows at the end of each pass, so it holds exactly `length` bytes when compared,
    // starting from none. Lengths 55 and 56 matter most: 55 bytes plus the marker byte and the
    // 8-byte length just fill a 64-byte block, and 56 need another.
    for (size_t length = 0; length <= 256; ++length) {
        EXPECT_EQ(Sha256Hex(text), services::Sha256Hex(text)) << "length " << length;
        // The step 151 is odd, so the bytes (17, 168, 63, ...) take all 256 values before one
        // repeats.
        text += static_cast<char>((length * 151 + 17) & 0xff);
    }
}

} // namespace
} // namespace hh
