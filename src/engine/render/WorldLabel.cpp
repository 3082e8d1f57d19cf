/*
 * Reads a floating text's settings from JSON and lays out its glyphs on demand. Configure checks
 * the values before it sets the text; SetText marks the layout stale, and the next call of Glyphs
 * rebuilds it. Size, colours and offset take no part in the layout, so changing them keeps the
 * cached glyphs.
 */
#include "engine/render/WorldLabel.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace hh {
namespace {

// The atlas keeps 6 px of distance field around each glyph; an outline needs a pixel of it to fade out.
constexpr float kMaxOutlineWidth = 5.0f;

} // namespace

Status WorldLabel::Configure(const nlohmann::json& properties, const LoadContext& at, const std::string& fontFolder) {
    if (Status s = RejectUnknownKeys(properties,
                                     {"text", "emHeight", "colour", "outlineColour", "outlineWidth", "offset", "font",
                                      "overScene"},
                                     at);
        !s)
        return s;
    std::string text;
    // All the reads run while the list is built, and the loop then returns the first failure in
    // this order. Members read without error keep their new values even when Configure fails.
    for (Status s : {ReadProperty(properties, "text", text, at), ReadProperty(properties, "emHeight", m_EmHeight, at),
                     ReadColor(properties, "colour", m_Style.colour, at),
                     ReadColor(properties, "outlineColour", m_Style.outlineColour, at),
                     ReadProperty(properties, "outlineWidth", m_Style.outlineWidth, at),
                     ReadProperty(properties, "offset", m_Offset, at), ReadProperty(properties, "font", m_Font, at),
                     ReadProperty(properties, "overScene", m_OverScene, at)})
        if (!s)
            return s;
    // Written as a negation so that NaN is refused too.
    if (!(m_EmHeight > 0.0f))
        return at.Fail("emHeight", "must be above 0");
    if (m_Style.outlineWidth < 0.0f || m_Style.outlineWidth > kMaxOutlineWidth)
        return at.Fail("outlineWidth", fmt::format("must be within 0..{}", kMaxOutlineWidth));
    const std::filesystem::path fontFile = std::filesystem::path(fontFolder) / (m_Font + ".ttf");
    // Checked here so that a wrong font name fails with its JSON path, not later when the font is
    // loaded.
    if (!std::filesystem::is_regular_file(fontFile))
        return at.Fail("font", fmt::format("no font file {}", fontFile.string()));
    SetText(text);
    return {};
}

void WorldLabel::SetText(std::string_view text) {
    if (text == m_Text)
        return;
    m_Text.assign(text);
    m_LayoutStale = true;
}

// The offset is added as it is, so turning the object does not swing the text around it.
glm::vec3 WorldLabel::Anchor() const { return Owner().GetTransform().Position() + m_Offset; }

const std::vector<SdfGlyphQuad>& WorldLabel::Glyphs(const FontAtlas& font, TextLayout& layout) {
    // Fonts are compared by address, not by content.
    if (!m_LayoutStale && m_LaidOutFont == &font)
        return m_Glyphs;
    TextSettings settings;
    settings.fontSize = font.BasePixelSize();
    settings.alignment = TextAnchor::MiddleCenter;
    // No text fits a zero-size rect, so neither direction may be limited by it.
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    settings.verticalOverflow = VerticalOverflow::Overflow;
    // A zero-size rect at the origin: the text centres on the anchor.
    layout.Build(font, m_Text, TextRect{}, settings);
    m_Glyphs.clear();
    // Copied out because the layout belongs to the caller, who may use it for other text.
    for (const GlyphQuad& q : layout.Quads())
        m_Glyphs.push_back({q.min, q.max, q.uvMin, q.uvMax});
    m_LaidOutFont = &font;
    m_LayoutStale = false;
    return m_Glyphs;
}

} // namespace hh
