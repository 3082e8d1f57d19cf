/*
 * Turns UTF-8 text into positioned glyph quads. Build decodes the text, picks a size, breaks
 * lines, drops those that do not fit and emits quads, each stage leaving its result in a member
 * that the next one reads. Breaking works in base pixels, the units before font.Scale is applied,
 * so characters and advances stay the same while sizes are tried and only the limit changes.
 * MeasureText makes its own pass without storing characters, but shares the character rules and
 * the height formula with the layout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <limits>

namespace hh {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Decodes one codepoint at `pos` and moves past it; a malformed sequence yields U+FFFD for its first byte.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto lead = uint8_t(s[pos++]);
    if (lead < 0x80)
        return lead;
    // `smallest` is the lowest codepoint that needs this many bytes; anything below it is an
    // overlong form. Example: C3 A9 gives 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
    int extra = 0;
    char32_t codepoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, codepoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codepoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codepoint = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacement;
    }
    // A sequence cut off by the end of the text, or by a byte that is no continuation, leaves pos
    // just after the lead byte, so decoding resumes at the very next byte.
    if (pos + size_t(extra) > s.size())
        return kReplacement;
    for (int i = 0; i < extra; ++i) {
        const auto next = uint8_t(s[pos + size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    pos += size_t(extra);
    // Overlong forms, surrogates and values above 0x10FFFF are rejected after pos has moved on, so
    // such a sequence gives one replacement character for all its bytes.
    if (codepoint < smallest || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
        return kReplacement;
    return codepoint;
}

// The next codepoint as layout sees it: every newline form becomes '\n' (or ' ' when newlines do not break),
// a tab a space; other control characters give 0, meaning nothing to lay out.
char32_t NextLayoutChar(std::string_view s, size_t& pos, bool breakOnNewline) {
    char32_t c = DecodeUtf8(s, pos);
    if (c == U'\r') {
        // "\r\n" is consumed as a pair, or it would count as two line breaks.
        if (pos < s.size() && s[pos] == '\n')
            ++pos;
        c = U'\n';
    }
    if (c == U'\n')
        return breakOnNewline ? U'\n' : U' ';
    if (c == U'\t')
        return U' ';
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0;
    return c;
}

// Line spacing stretches only the gaps between lines, not the first ascent or last descent. With
// line height 24, spacing 1, ascent 15 and descent -5, three lines take 2 * 24 + 20 = 68.
float TextHeight(const FontAtlas& font, float fontSize, float lineSpacing, size_t lines) {
    if (lines == 0)
        return 0.0f;
    return float(lines - 1) * font.LineHeight(fontSize) * lineSpacing + font.Ascent(fontSize) - font.Descent(fontSize);
}

// Text measured at exactly the available width must still fit despite rounding.
float WithTolerance(float limit) { return limit * (1.0f + 1e-5f) + 1e-3f; }

} // namespace

void TextLayout::Build(const FontAtlas& font, std::string_view text, const TextRect& rect,
                       const TextSettings& settings) {
    Decode(font, text, settings.breakOnNewline);
    float size = settings.fontSize;
    if (settings.bestFit) {
        // Largest whole size that fits; sizes are probed by bisection, the maximum first as HUD text usually fits.
        int low = std::max(1, std::min(settings.bestFitMinSize, settings.bestFitMaxSize));
        int high = std::max(low, settings.bestFitMaxSize);
        // If no size fits, the smallest is used anyway and the overflow settings deal with the
        // excess.
        int best = low;
        if (Fits(font, rect, settings, float(high))) {
            best = high;
        } else {
            --high;
            while (low <= high) {
                // For sizes 10 to 40, after 40 fails the first probe is 10 + 29 / 2 = 24; a fit
                // moves the search to 25..39, a miss to 10..23.
                const int mid = low + (high - low) / 2;
                if (Fits(font, rect, settings, float(mid))) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
        }
        size = float(best);
    }
    m_FontSize = size;
    m_Lines.clear();
    if (size > 0.0f) {
        const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
        // Lines are broken again even after a best fit, since the last size probed, whose lines
        // m_Lines holds, need not be the one chosen.
        BreakLines(font, wrap ? rect.width / font.Scale(size) : kNoLimit);
        if (settings.verticalOverflow == VerticalOverflow::Truncate) {
            size_t kept = m_Lines.size();
            while (kept > 0 && TextHeight(font, size, settings.lineSpacing, kept) > WithTolerance(rect.height))
                --kept;
            m_Lines.resize(kept);
        }
    }
    Emit(font, rect, settings);
}

// Glyph ids are looked up once here, so every size probe can reuse them.
void TextLayout::Decode(const FontAtlas& font, std::string_view text, bool breakOnNewline) {
    m_Chars.clear();
    size_t pos = 0;
    while (pos < text.size())
        if (const char32_t c = NextLayoutChar(text, pos, breakOnNewline))
            m_Chars.push_back({c, font.GlyphIndex(c)});
}

// Greedy breaking: characters are added until one would pass the limit, then the line ends at its
// last space or, lacking one, before that character. At 10 units each and a limit of 50, "abc def"
// overflows at 'e', giving "abc" and "def", each 30 wide. Empty text gives no lines, while a
// newline at the end adds an empty one.
bool TextLayout::BreakLines(const FontAtlas& font, float maxWidth) {
    m_Lines.clear();
    if (m_Chars.empty())
        return false;
    const float limit = WithTolerance(maxWidth);
    const auto count = uint32_t(m_Chars.size());
    bool brokeWord = false;
    uint32_t start = 0;   // first char of the current line
    uint32_t inkEnd = 0;  // after the line's last non-space char
    float pen = 0.0f;     // base pixels from the line's start, spaces included
    float inkWidth = 0.0f;
    bool canBreak = false; // a space follows a word on this line
    uint32_t breakEnd = 0;
    float breakWidth = 0.0f;

    for (uint32_t i = 0; i < count; ++i) {
        const Char c = m_Chars[i];
        if (c.codepoint == U'\n') {
            m_Lines.push_back({start, inkEnd, inkWidth});
            start = inkEnd = i + 1;
            pen = inkWidth = 0.0f;
            canBreak = false;
            continue;
        }
        const float advance = font.GlyphAt(c.glyph).advance;
        float kern = i > start ? font.Kerning(m_Chars[i - 1].glyph, c.glyph) : 0.0f;
        // A space moves the pen but not the ink end, so trailing spaces neither force a break nor
        // count in the width. Leading spaces offer no break point, as no word precedes them.
        if (c.codepoint == U' ') {
            if (inkEnd > start) {
                canBreak = true;
                breakEnd = inkEnd;
                breakWidth = inkWidth;
            }
            pen += kern + advance;
            continue;
        }
        // Requiring ink on the line lets one glyph wider than the limit stand alone, and so ends
        // the loop. It can run twice for one character: once to move the word down, again to split
        // it if it is still too wide.
        while (pen + kern + advance > limit && inkEnd > start) {
            if (canBreak) {
                // Wrap at the last space: the new line starts with the part of this word already passed.
                m_Lines.push_back({start, breakEnd, breakWidth});
                start = breakEnd;
                // This stops at the latest at character i, which is not a space.
                while (m_Chars[start].codepoint == U' ')
                    ++start;
                pen = 0.0f;
                // The moved part is measured again because its first character no longer has
                // kerning before it.
                for (uint32_t k = start; k < i; ++k)
                    pen += (k > start ? font.Kerning(m_Chars[k - 1].glyph, m_Chars[k].glyph) : 0.0f) +
                           font.GlyphAt(m_Chars[k].glyph).advance;
                inkEnd = i > start ? i : start;
                inkWidth = pen;
                canBreak = false;
            } else {
                // One word wider than the line: break it before this character.
                m_Lines.push_back({start, inkEnd, inkWidth});
                start = inkEnd = i;
                pen = inkWidth = 0.0f;
                brokeWord = true;
            }
            // `start` has moved, and a character that opens a line gets no kerning.
            kern = i > start ? font.Kerning(m_Chars[i - 1].glyph, c.glyph) : 0.0f;
        }
        pen += kern + advance;
        inkEnd = i + 1;
        inkWidth = pen;
    }
    m_Lines.push_back({start, inkEnd, inkWidth});
    return brokeWord;
}

// Overwrites m_Lines with the lines for this trial size.
bool TextLayout::Fits(const FontAtlas& font, const TextRect& rect, const TextSettings& settings, float fontSize) {
    const float scale = font.Scale(fontSize);
    const float maxWidth = rect.width / scale;
    const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
    if (BreakLines(font, wrap ? maxWidth : kNoLimit))
        return false; // a word broken mid-way reads worse than a smaller size
    // Without wrapping the breaker had no limit, so line widths are checked here.
    if (!wrap)
        for (const Line& line : m_Lines)
            if (line.width > WithTolerance(maxWidth))
                return false;
    return TextHeight(font, fontSize, settings.lineSpacing, m_Lines.size()) <= WithTolerance(rect.height);
}

void TextLayout::Emit(const FontAtlas& font, const TextRect& rect, const TextSettings& settings) {
    m_Quads.clear();
    const float size = m_FontSize;
    const float scale = font.Scale(size);
    const float lineAdvance = font.LineHeight(size) * settings.lineSpacing;
    const float ascent = font.Ascent(size);
    const float textHeight = TextHeight(font, size, settings.lineSpacing, m_Lines.size());
    // Relies on TextAnchor's order of three rows of three: LowerCenter is 7, so row 2 and column
    // 1.
    const int row = int(settings.alignment) / 3;
    const int column = int(settings.alignment) % 3;
    const float slackFactor[] = {0.0f, 0.5f, 1.0f};
    // The slack is negative when the text is taller than the rect, so middle alignment then spills
    // equally above and below.
    const float top = rect.y + (rect.height - textHeight) * slackFactor[row];

    // With no lines the bounds collapse to zero width at the aligned position.
    float minX = rect.x + rect.width * slackFactor[column];
    float maxX = minX;
    if (!m_Lines.empty()) {
        minX = std::numeric_limits<float>::max();
        maxX = std::numeric_limits<float>::lowest();
    }
    for (size_t li = 0; li < m_Lines.size(); ++li) {
        const Line& line = m_Lines[li];
        const float width = line.width * scale;
        const float left = rect.x + (rect.width - width) * slackFactor[column];
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + width);
        const float baseline = top + ascent + float(li) * lineAdvance;
        float pen = 0.0f; // base pixels; scaled once per glyph so long lines do not gather rounding
        for (uint32_t k = line.begin; k < line.end; ++k) {
            const Glyph& glyph = font.GlyphAt(m_Chars[k].glyph);
            // Must add kerning just as BreakLines does, or the glyphs would not match the line
            // width used for alignment.
            if (k > line.begin)
                pen += font.Kerning(m_Chars[k - 1].glyph, m_Chars[k].glyph);
            // Glyphs with no width, such as a blank, draw nothing but still advance the pen.
            if (glyph.size.x > 0.0f) {
                const glm::vec2 min(left + (pen + glyph.bearing.x) * scale, baseline + glyph.bearing.y * scale);
                m_Quads.push_back({min, min + glyph.size * scale, glyph.uvMin, glyph.uvMax});
            }
            pen += glyph.advance;
        }
    }
    m_Bounds = {minX, top, maxX - minX, textHeight};
}

// Widths come from one running pen per line, up to the last non-space character. With advances of
// 10 and no kerning, "ab \nc" measures 20 base pixels by two lines.
glm::vec2 MeasureText(const FontAtlas& font, std::string_view text, float fontSize, float lineSpacing) {
    if (fontSize <= 0.0f)
        return {0.0f, 0.0f};
    float widest = 0.0f;
    float pen = 0.0f;
    float inkWidth = 0.0f;
    size_t lines = 0; // counted from the first char, so text with nothing to lay out has no lines
    bool lineStart = true;
    FontAtlas::GlyphId previous = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextLayoutChar(text, pos, true);
        if (c == 0)
            continue;
        // The first character opens line one, so a lone newline counts as two lines, as it does in
        // BreakLines.
        lines = std::max<size_t>(lines, 1);
        if (c == U'\n') {
            widest = std::max(widest, inkWidth);
            pen = inkWidth = 0.0f;
            lineStart = true;
            ++lines;
            continue;
        }
        const FontAtlas::GlyphId glyph = font.GlyphIndex(c);
        // `previous` still holds a glyph from the line before at a line start, so kerning is
        // skipped there.
        if (!lineStart)
            pen += font.Kerning(previous, glyph);
        pen += font.GlyphAt(glyph).advance;
        if (c != U' ')
            inkWidth = pen;
        previous = glyph;
        lineStart = false;
    }
    widest = std::max(widest, inkWidth);
    return {widest * font.Scale(fontSize), TextHeight(font, fontSize, lineSpacing, lines)};
}

} // namespace hh
