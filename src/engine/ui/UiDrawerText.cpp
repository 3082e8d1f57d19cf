// Text labels: layout through the cache, Outline and Shadow as the glyphs' own outline and shadow, the caret.
#include <algorithm>
#include <cmath>

#include "engine/render/UiResources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"

namespace hh {
namespace {

constexpr float kInvisible = 1.0f / 512.0f;
constexpr float kSlack[] = {0.0f, 0.5f, 1.0f}; // share of the free space before the text, by alignment row/column

bool IsTagName(std::string_view name) {
    for (std::string_view known : {"b", "i", "size", "color", "material", "quad"})
        if (name == known)
            return true;
    return false;
}

/// The text without its rich-text tags (<b>, </color>, <size=30>, ...); anything else in angle brackets stays.
std::string_view StripTags(std::string_view text, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/')
                    inner.remove_prefix(1);
                if (IsTagName(inner.substr(0, inner.find('=')))) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

/// The code point at `pos`, moving past it; a malformed byte counts as one code point, as the input field counts.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    const auto lead = static_cast<uint8_t>(s[pos++]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    if (extra < 0)
        return 0xFFFD;
    char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (int k = 0; k < extra; ++k) {
        if (pos >= s.size() || (static_cast<uint8_t>(s[pos]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<uint8_t>(s[pos++]) & 0x3F);
    }
    return c;
}

TextSettings SettingsOf(const Text& text, float unit) {
    TextSettings settings;
    settings.fontSize = static_cast<float>(text.FontSize()) * unit;
    settings.alignment = text.Alignment();
    settings.horizontalOverflow = text.HorizontalOverflow() == HorizontalWrapMode::Wrap ? HorizontalOverflow::Wrap
                                                                                        : HorizontalOverflow::Overflow;
    settings.verticalOverflow = text.VerticalOverflow() == VerticalWrapMode::Truncate ? VerticalOverflow::Truncate
                                                                                      : VerticalOverflow::Overflow;
    settings.lineSpacing = text.LineSpacing();
    settings.bestFit = text.BestFit();
    // Best fit picks whole pixel sizes: the label's range in canvas units, scaled to the screen.
    auto pixels = [unit](int size) { return static_cast<int>(std::lround(static_cast<float>(size) * unit)); };
    settings.bestFitMinSize = std::max(1, pixels(text.BestFitMinSize()));
    settings.bestFitMaxSize = std::max(settings.bestFitMinSize, pixels(text.BestFitMaxSize()));
    return settings;
}

} // namespace

void UiDrawer::DrawText(const Text& text, const UiPlacement& at, DrawList2D& out) {
    const UiGraphicEntry& entry = *at.entry;
    const glm::vec4 outlineColor = at.outline ? at.EffectColor(*at.outline) : glm::vec4(0.0f);
    const glm::vec4 shadowColor = at.shadow ? at.EffectColor(*at.shadow) : glm::vec4(0.0f);
    const bool caret = m_CaretText == &text;
    const bool glyphs = entry.color.a > kInvisible || outlineColor.a > kInvisible || shadowColor.a > kInvisible;
    if (!glyphs && !caret)
        return;
    const FontStyle style = text.GetFontStyle();
    const UiFontFace* face =
        m_Resources->Font(text.Font(), style == FontStyle::Bold || style == FontStyle::BoldAndItalic);
    if (!face)
        return;

    const std::string_view string =
        text.RichText() ? StripTags(text.GetText(), m_Stripped) : std::string_view(text.GetText());
    const TextRect rect{at.rect.x, at.rect.y, at.rect.width, at.rect.height};
    const UiTextCache::Entry& layout = m_Texts.Layout(&text, *face, string, rect, SettingsOf(text, at.unit.y));
    if (glyphs && !layout.quads.empty()) {
        SdfTextStyle look;
        look.colour = entry.color;
        if (outlineColor.a > kInvisible) {
            // The atlas holds distances only as far as its padding: wider outlines are cut to what it can show.
            const glm::vec2 d = glm::abs(at.outline->EffectDistance() * at.unit);
            const float widest = 0.9f * static_cast<float>(face->atlas.Padding()) * face->atlas.Scale(layout.fontSize);
            look.outlineWidth = std::min(std::max(d.x, d.y), widest);
            look.outlineColour = outlineColor;
        }
        if (shadowColor.a > kInvisible) {
            look.shadowOffset = at.EffectOffset(*at.shadow);
            look.shadowColour = shadowColor;
        }
        out.AddGlyphs(face->texture, layout.quads, glm::vec2(0.0f), face->Sdf(), look);
    }
    if (caret)
        DrawCaret(*face, layout, at, out);
}

void UiDrawer::DrawCaret(const UiFontFace& face, const UiTextCache::Entry& layout, const UiPlacement& at,
                         DrawList2D& out) {
    const FontAtlas& font = face.atlas;
    const float size = layout.fontSize;
    const int row = static_cast<int>(layout.settings.alignment) / 3;
    const int column = static_cast<int>(layout.settings.alignment) % 3;
    // The pen along the field's one line, as layout moves it, up to the caret.
    float pen = 0.0f;
    FontAtlas::GlyphId previous = 0;
    size_t pos = 0;
    for (int i = 0; i < m_CaretPosition && pos < layout.text.size(); ++i) {
        const char32_t c = NextCodePoint(layout.text, pos);
        if (c < 0x20)
            continue;
        const FontAtlas::GlyphId glyph = font.GlyphIndex(c);
        if (i > 0)
            pen += font.Kerning(previous, glyph);
        pen += font.GlyphAt(glyph).advance;
        previous = glyph;
    }
    const float left = layout.lineCount > 0 ? layout.bounds.x : at.rect.x + at.rect.width * kSlack[column];
    const float height = font.Ascent(size) - font.Descent(size);
    const float top = at.rect.y + (at.rect.height - height) * kSlack[row];
    const float width = std::max(1.0f, std::round(size / 14.0f));
    // Just after the pen, so it does not touch the letter before it.
    const float x = std::round(left + pen * font.Scale(size));
    out.AddRect({x, top, width, height}, at.entry->color);
}

} // namespace hh
