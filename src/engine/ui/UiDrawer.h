#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiTextCache.h"

namespace hh {

class Text;
class UiResources;
class World;

/// Draws the UI model: every graphic of the world's screen-space canvases as 2D overlay commands, back to front.
///
/// Images draw their colour (or gradient) in their shape, their sprite, and their fill: horizontal and vertical
/// fills clip the image, radial fills sweep it (Radial90 and Radial180 cut the image's plain rectangle). Sliced
/// images draw like simple ones. Text is laid out in its rectangle at its size times the canvas scale; the bold
/// style picks the font's bold face, italics are drawn upright; rich-text tags are left out, not applied. An Outline
/// becomes the glyphs' outline and a Shadow their shadow; on images both draw the shape again beneath, offset. The
/// focused input field shows a blinking caret, and a selectable focused by keyboard or gamepad a ring around its
/// target graphic. Colours come from CollectUiGraphics, so state tints, canvas group
/// alpha and a control's renderer alpha (a toggle's check mark) are in them. Rotated rectangles draw as their
/// bounding box; nothing is clipped to nested canvases.
class UiDrawer {
public:
    /// The caret shows for this long, then hides for as long.
    static constexpr float kCaretBlinkSeconds = 0.53f;

    explicit UiDrawer(UiResources& resources);
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Appends the world's screen-space UI to `out` in drawable pixels. `drawableSize` may exceed the UI's screen
    /// size (a high-density display); `time` (seconds, unscaled) blinks the caret.
    void Draw(const World& world, glm::vec2 drawableSize, float time, DrawList2D& out);

    const UiTextCache& TextCache() const { return m_Texts; }

private:
    /// Maps root canvas space (relative to its pivot) to drawable pixels: pixel = point * scale + offset.
    struct CanvasMapping {
        glm::vec2 scale{0.0f};
        glm::vec2 offset{0.0f};
        bool drawn = false; ///< screen space with a screen to draw on
    };

    static CanvasMapping MapCanvas(const Canvas& root, glm::vec2 drawableSize);
    static UiPlacement Place(const UiGraphicEntry& entry, const CanvasMapping& mapping);

    void DrawText(const Text& text, const UiPlacement& at, DrawList2D& out);
    void DrawCaret(const UiFontFace& face, const UiTextCache::Entry& layout, const UiPlacement& at, DrawList2D& out);

    UiResources* m_Resources;
    UiTextCache m_Texts;
    std::vector<UiGraphicEntry> m_Entries;
    std::string m_Stripped;                ///< a rich-text label without its tags
    const Text* m_CaretText = nullptr;     ///< the focused input field's label, while its caret shows
    int m_CaretPosition = 0;
};

} // namespace hh
