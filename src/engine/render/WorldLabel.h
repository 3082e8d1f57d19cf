#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/SdfText.h"

namespace hh {

class FontAtlas;
class TextLayout;

/// Text floating in the world over its object (a title over a character's head), always facing the camera and
/// centred on the object's position plus the offset. Lines break at "\n".
///
/// JSON: {"type": "WorldLabel", "text": "Noob", "emHeight": 0.5, "colour": "#ffffff",
///        "outlineColour": "#28204a", "outlineWidth": 3, "offset": [0, 2.3, 0], "font": "DejaVuSans-Bold",
///        "overScene": false}
/// "overScene" draws it over the world's geometry, as a name tag that a roof or a banner must not hide.
/// "outlineWidth" is in font pixels of the 48 px atlas (at most 5); "font" names a file in <assets>/Fonts/.
class WorldLabel : public Component {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans-Bold";

    /// Reads the JSON properties above; `fontFolder` is where font files must exist. Errors name the file and
    /// the JSON path of the bad key.
    Status Configure(const nlohmann::json& properties, const LoadContext& at, const std::string& fontFolder);

    const std::string& Text() const { return m_Text; }
    /// Sets the text; the glyphs are laid out again only when it differs.
    void SetText(std::string_view text);
    float EmHeight() const { return m_EmHeight; } ///< Metres per em.
    void SetEmHeight(float metres) { m_EmHeight = metres; }
    SdfTextStyle& Style() { return m_Style; }
    const SdfTextStyle& Style() const { return m_Style; }
    const glm::vec3& Offset() const { return m_Offset; } ///< World-space offset from the object's position.
    void SetOffset(glm::vec3 offset) { m_Offset = offset; }
    const std::string& Font() const { return m_Font; }
    bool OverScene() const { return m_OverScene; }
    void SetOverScene(bool overScene) { m_OverScene = overScene; }

    /// World-space point the text is centred on.
    glm::vec3 Anchor() const;
    /// The glyphs centred on the anchor, in the font's pixels (y down), laid out with `layout` when the text or
    /// the font changed since the last call.
    const std::vector<SdfGlyphQuad>& Glyphs(const FontAtlas& font, TextLayout& layout);

private:
    std::string m_Text;
    std::string m_Font = kDefaultFont;
    float m_EmHeight = 0.5f;
    glm::vec3 m_Offset{0.0f};
    bool m_OverScene = false;
    SdfTextStyle m_Style;
    std::vector<SdfGlyphQuad> m_Glyphs;
    const FontAtlas* m_LaidOutFont = nullptr;
    bool m_LayoutStale = true;
    RenderComponentTracker m_Tracker;
};

} // namespace hh
