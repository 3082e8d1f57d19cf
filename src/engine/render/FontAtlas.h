#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Result.h"

namespace hh {

/// How a font is baked; the defaults suit UI text from about 8 to 150 px.
struct FontAtlasOptions {
    float basePixelSize = 48.0f;         ///< Em size, in atlas pixels, the glyphs are baked at.
    int padding = 6;                     ///< Distance-field margin around each glyph, in atlas pixels.
    uint8_t onEdge = 128;                ///< Atlas value on the outline; larger is inside.
    std::vector<char32_t> extraCodepoints; ///< Baked besides ASCII, Latin-1 and the usual game symbols.
};

/// One baked glyph. Lengths are in base pixels (see FontAtlas::Scale); y grows downwards.
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0.0f;  ///< Pen move after this glyph.
    glm::vec2 bearing{0};  ///< From the pen on the baseline to the quad's top-left corner.
    glm::vec2 size{0};     ///< Quad size, distance-field padding included; zero for blank glyphs.
    glm::vec2 uvMin{0};    ///< Top-left texture coordinate; v = 0 is the first pixel row.
    glm::vec2 uvMax{0};
};

/// A font baked into a single-channel signed-distance-field atlas, with the metrics text layout needs.
class FontAtlas {
public:
    /// Index of a glyph within the atlas, as GlyphIndex() returns it.
    using GlyphId = uint16_t;

    /// Reads a TrueType/OpenType file and bakes its glyphs; a missing or broken file is an error naming it.
    static Result<FontAtlas> Load(const std::filesystem::path& file, const FontAtlasOptions& options = {});

    const std::vector<uint8_t>& Pixels() const { return m_Pixels; } ///< Width × height bytes, rows top down.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    uint8_t OnEdge() const { return m_OnEdge; }       ///< Value on the glyph outline.
    float DistScale() const { return m_DistScale; }   ///< Atlas value change per atlas pixel of distance.
    int Padding() const { return m_Padding; }         ///< Distance-field margin baked around each glyph.
    float BasePixelSize() const { return m_BaseSize; }
    float Scale(float fontSize) const { return fontSize / m_BaseSize; } ///< Base pixels to pixels at a size.

    bool Has(char32_t codepoint) const;               ///< Whether the font itself has this codepoint baked.
    GlyphId GlyphIndex(char32_t codepoint) const;     ///< The glyph drawn for a codepoint; '?' when missing.
    const Glyph& GlyphAt(GlyphId id) const { return m_Glyphs[id]; }
    const Glyph& Find(char32_t codepoint) const { return m_Glyphs[GlyphIndex(codepoint)]; }
    size_t GlyphCount() const { return m_Glyphs.size(); }

    /// Extra pen move between two glyphs, in base pixels (usually negative or zero).
    float Kerning(GlyphId left, GlyphId right) const;
    /// Extra pen move between two codepoints at a font size, in pixels.
    float Kerning(char32_t left, char32_t right, float fontSize) const;

    float Ascent(float fontSize) const { return m_Ascent * Scale(fontSize); }   ///< Baseline to top; positive.
    float Descent(float fontSize) const { return m_Descent * Scale(fontSize); } ///< Baseline to bottom; negative.
    float LineGap(float fontSize) const { return m_LineGap * Scale(fontSize); }
    /// Baseline-to-baseline distance: ascent - descent + line gap.
    float LineHeight(float fontSize) const { return (m_Ascent - m_Descent + m_LineGap) * Scale(fontSize); }

private:
    static uint32_t KernKey(GlyphId left, GlyphId right) { return (uint32_t(left) << 16) | right; }

    std::vector<uint8_t> m_Pixels;
    int m_Width = 0;
    int m_Height = 0;
    uint8_t m_OnEdge = 128;
    float m_DistScale = 0.0f;
    int m_Padding = 0;
    float m_BaseSize = 0.0f;
    float m_Ascent = 0.0f;
    float m_Descent = 0.0f;
    float m_LineGap = 0.0f;

    std::vector<Glyph> m_Glyphs;
    GlyphId m_Fallback = 0;
    std::array<GlyphId, 256> m_Latin1{};           // direct lookup for the common case
    std::unordered_map<char32_t, GlyphId> m_Others; // codepoints above U+00FF
    std::vector<bool> m_KernsOnLeft;                // per glyph: some kerning pair starts with it
    std::unordered_map<uint32_t, float> m_Kerning;  // base pixels, by KernKey
};

} // namespace hh
