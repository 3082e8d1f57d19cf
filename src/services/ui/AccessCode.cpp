#include "services/ui/AccessCode.h"

#include <cctype>

namespace hh::services {

bool MatchesSha256(std::string_view text, std::string_view expectedHex) {
    if (expectedHex.size() != 64)
        return false;
    std::string expected;
    for (char c : expectedHex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string actual = Sha256Hex(text);
    // Every digit is looked at whatever the first difference, so the time taken says nothing of the right code.
    unsigned difference = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        difference |= static_cast<unsigned>(actual[i] ^ expected[i]);
    return difference == 0;
}

} // namespace hh::services
