#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextAnchor.h"

namespace hh {

enum class HorizontalOverflow : uint8_t {
    Wrap,     ///< Lines break at spaces to stay within the rect's width; a word too long breaks by character.
    Overflow, ///< Lines only break at newlines and may run past the sides.
};

enum class VerticalOverflow : uint8_t {
    Truncate, ///< Lines that do not fit the rect's height whole are dropped.
    Overflow, ///< Every line is laid out, past the rect if need be.
};

/// A rect in pixels: top-left origin, y down.
struct TextRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// How a string is laid out.
struct TextSettings {
    float fontSize = 14.0f; ///< Em size in pixels; ignored when bestFit is on.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;  ///< Factor on the font's line height.
    bool bestFit = false;      ///< Use the largest whole size in [bestFitMinSize, bestFitMaxSize] that fits the rect.
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    bool breakOnNewline = true; ///< '\n', '\r\n' and '\r' start a new line; when off they read as spaces.
};

/// One glyph to draw, in pixels, with its atlas texture coordinates.
struct GlyphQuad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
};

/// Lays UTF-8 text out into glyph quads; keeps its buffers between calls so relaying a HUD every frame
/// allocates nothing once they have grown.
class TextLayout {
public:
    /// Replaces the previous result with the layout of `text` in `rect`.
    void Build(const FontAtlas& font, std::string_view text, const TextRect& rect, const TextSettings& settings);

    const std::vector<GlyphQuad>& Quads() const { return m_Quads; }
    float FontSize() const { return m_FontSize; } ///< The size used: settings.fontSize or the best-fit result.
    /// The laid-out lines: pen advance widths (trailing spaces left out) by line height; quads may reach past it
    /// by the distance-field padding.
    const TextRect& Bounds() const { return m_Bounds; }
    int LineCount() const { return int(m_Lines.size()); } ///< Lines laid out, after truncation.

private:
    struct Char {
        char32_t codepoint;
        FontAtlas::GlyphId glyph;
    };
    struct Line {
        uint32_t begin; // range in m_Chars, trailing spaces left out
        uint32_t end;
        float width;    // base pixels
    };

    void Decode(const FontAtlas& font, std::string_view text, bool breakOnNewline);
    /// Fills m_Lines for a maximum width in base pixels; returns whether a word had to break by character.
    bool BreakLines(const FontAtlas& font, float maxWidth);
    bool Fits(const FontAtlas& font, const TextRect& rect, const TextSettings& settings, float fontSize);
    void Emit(const FontAtlas& font, const TextRect& rect, const TextSettings& settings);

    std::vector<Char> m_Chars;
    std::vector<Line> m_Lines;
    std::vector<GlyphQuad> m_Quads;
    float m_FontSize = 0.0f;
    TextRect m_Bounds;
};

/// Size of text at a font size on one line per newline (no wrapping): the widest line by the lines' height.
glm::vec2 MeasureText(const FontAtlas& font, std::string_view text, float fontSize, float lineSpacing = 1.0f);

} // namespace hh
