/*
 * Converts between UTF-8 bytes and code points. Decoding moves forward at least one byte per step,
 * so malformed input comes to an end too, and encoding picks one to four bytes by the size of the
 * code point. Broken bytes become U+FFFD, so decoding and encoding again does not bring them back.
 */
#include "engine/ui/Utf8.h"

namespace hh {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The code point starting at byte `offset`; moves `offset` past it.
char32_t Utf8Next(std::string_view text, size_t& offset) {
    // The caller keeps `offset` below the text's size.
    const auto lead = static_cast<unsigned char>(text[offset]);
    int length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        ++offset;
        return kReplacement;
    }
    // A sequence cut off by the end of the text gives up its lead byte only; the rest are read on
    // their own.
    if (offset + static_cast<size_t>(length) > text.size()) {
        ++offset;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + static_cast<size_t>(i)]);
        // Skips just the lead, so a good character after a broken one is kept: C3 41 gives U+FFFD,
        // then 'A'.
        if (!IsContinuation(byte)) {
            ++offset;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    offset += static_cast<size_t>(length);
    return codePoint;
}

// The top bits go in the lead byte, six in each byte after it: U+00E9 becomes C3 (0xC0 | 3), A9
// (0x80 | 0x29).
void Utf8Append(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

std::u32string Utf8Decode(std::string_view text) {
    std::u32string codePoints;
    for (size_t offset = 0; offset < text.size();)
        codePoints.push_back(Utf8Next(text, offset));
    return codePoints;
}

std::string Utf8Encode(std::u32string_view codePoints) {
    std::string text;
    for (char32_t codePoint : codePoints)
        Utf8Append(text, codePoint);
    return text;
}

} // namespace hh
