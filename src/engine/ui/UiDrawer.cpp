/*
 * Turns the world's UI graphics into 2D draw commands for one frame. Draw first settles which
 * label shows the caret and which graphic gets the focus ring, then walks the collected entries in
 * order. MapCanvas gives the canvas-to-pixel mapping of each root canvas and Place the pixel
 * rectangle, unit size and effects of each graphic, which go to the text, image or raw image
 * routine. The caret label is handed to DrawText through member fields, so it has to be set before
 * the walk.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImageDrawing.h"

namespace hh {
namespace {

/// A ring in the selectable's focus colour around its target graphic, edged in dark on both sides so it reads on
/// light and dark backgrounds alike. Its width follows the drawable's size.
void DrawFocusRing(const Selectable& focused, const UiPlacement& at, glm::vec2 drawableSize, DrawList2D& out) {
    // The width is 0.75% of the shorter side, at least 4 pixels: 1920x1080 gives 8.1, rounded to
    // 8, with a gap of 4.
    const float width = std::max(4.0f, std::round(std::min(drawableSize.x, drawableSize.y) * 0.0075f));
    const float gap = std::round(width * 0.5f);
    const auto grown = [&at](float by) {
        return Rect2D{at.rect.x - by, at.rect.y - by, at.rect.width + 2.0f * by, at.rect.height + 2.0f * by};
    };
    const float alpha = at.entry->group.alpha;
    Paint2D edge;
    edge.colour = glm::vec4(0.0f);
    // Four pixels wider than the ring and grown two pixels further out, so two dark pixels remain
    // on either side. Counting borders inwards at width 8 and gap 4, the ring covers 4 to 12
    // pixels outside the graphic and the edge 2 to 14. The edge goes in first, so the ring lies on
    // top.
    edge.borderWidth = width + 4.0f;
    edge.borderColour = glm::vec4(0.0f, 0.0f, 0.0f, 0.7f * alpha);
    edge.cornerRadius = 2.0f * width + 2.0f;
    out.AddRect(grown(gap + width + 2.0f), edge);
    Paint2D ring;
    ring.colour = glm::vec4(0.0f);
    ring.borderWidth = width;
    ring.borderColour = focused.Colors().focusRing;
    ring.borderColour.a *= alpha;
    ring.cornerRadius = 2.0f * width;
    out.AddRect(grown(gap + width), ring);
}

} // namespace

UiDrawer::UiDrawer(UiResources& resources) : m_Resources(&resources) {}

UiDrawer::~UiDrawer() = default;

// Returns a mapping with drawn false for a canvas that is not in screen space or has an empty
// screen, which also avoids dividing by zero.
UiDrawer::CanvasMapping UiDrawer::MapCanvas(const Canvas& root, glm::vec2 drawableSize) {
    CanvasMapping mapping;
    const glm::vec2 screen = root.ScreenSize();
    if (!root.IsScreenSpace() || screen.x <= 0.0f || screen.y <= 0.0f)
        return mapping;
    // Canvas units from the lower-left corner, y up, to drawable pixels from the top-left, y down.
    const glm::vec2 pixels = drawableSize / screen * root.ScaleFactor();
    // The lower-left corner has to land on (0, drawable height). With 4 pixels per unit, a corner
    // at (-250, -125) and a drawable 1000 high, the offset is (1000, 500), and the corner maps to
    // (0, 1000).
    const glm::vec2 lowerLeft = root.LocalRect().min;
    mapping.scale = glm::vec2(pixels.x, -pixels.y);
    mapping.offset = glm::vec2(-lowerLeft.x * pixels.x, drawableSize.y + lowerLeft.y * pixels.y);
    mapping.drawn = true;
    return mapping;
}

// Transforms all four corners and takes their bounds, since the flipped y axis or a rotation can
// make any of them the smallest.
UiPlacement UiDrawer::Place(const UiGraphicEntry& entry, const CanvasMapping& mapping) {
    UiPlacement at;
    at.entry = &entry;
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : entry.rect.Corners()) {
        const glm::vec4 canvas = entry.localToCanvas * glm::vec4(corner, 0.0f, 1.0f);
        const glm::vec2 pixel = glm::vec2(canvas) * mapping.scale + mapping.offset;
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    at.rect = {min.x, min.y, max.x - min.x, max.y - min.y};
    // Pixels per local unit along the graphic's own axes, from the lengths of the transformed axis
    // vectors, so a rotation does not change them while the scale is uniform.
    const glm::vec2 pixels = glm::abs(mapping.scale);
    at.unit = glm::vec2(glm::length(glm::vec2(entry.localToCanvas[0]) * pixels),
                        glm::length(glm::vec2(entry.localToCanvas[1]) * pixels));
    // An Outline passes the Shadow cast too, so a second cast tells them apart. The first enabled
    // effect of each kind wins and later ones are ignored.
    for (const auto& component : entry.graphic->Owner().Components()) {
        const auto* effect = dynamic_cast<const Shadow*>(component.get());
        if (!effect || !effect->Enabled())
            continue;
        const bool isOutline = dynamic_cast<const Outline*>(effect) != nullptr;
        const Shadow*& slot = isOutline ? at.outline : at.shadow;
        if (!slot)
            slot = effect;
    }
    return at;
}

void UiDrawer::Draw(const World& world, glm::vec2 drawableSize, float time, DrawList2D& out) {
    // Reset each frame, so a label that lost focus or is in the hidden half of the blink does not
    // keep its caret.
    m_CaretText = nullptr;
    const UiEventSystem* events = UiEventSystem::Of(world);
    if (const auto* field = dynamic_cast<const InputField*>(events ? events->CurrentSelected() : nullptr)) {
        // One period is 1.06 seconds: at 0.6 the caret is hidden, at 1.1 the remainder is 0.04 and
        // it shows again. Negative times count as 0.
        const bool shown = std::fmod(std::max(time, 0.0f), 2.0f * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        if (field->IsFocused() && shown) {
            m_CaretText = field->TextComponent();
            m_CaretPosition = field->CaretPosition();
        }
    }

    // Drawn right after its graphic, so a window opened over the focused control covers its ring too.
    const Selectable* focused = events && events->FocusVisible() ? events->CurrentSelected() : nullptr;
    const Graphic* ringAround = focused ? focused->TargetGraphic() : nullptr;

    m_Entries = CollectUiGraphics(world);
    const Canvas* root = nullptr;
    CanvasMapping mapping;
    for (const UiGraphicEntry& entry : m_Entries) {
        // The mapping is the same for all graphics of a root canvas, so it is worked out only when
        // the root changes.
        if (entry.rootCanvas != root) {
            root = entry.rootCanvas;
            mapping = MapCanvas(*root, drawableSize);
        }
        if (!mapping.drawn)
            continue;
        const UiPlacement at = Place(entry, mapping);
        // Written as a negated test because NaN fails every comparison: `width < 0` would let it
        // through.
        if (!(at.rect.width >= 0.0f && at.rect.height >= 0.0f))
            continue; // NaN from a degenerate transform
        if (const auto* text = dynamic_cast<const Text*>(entry.graphic))
            DrawText(*text, at, out);
        else if (const auto* image = dynamic_cast<const Image*>(entry.graphic))
            DrawUiImage(*image, at, *m_Resources, out);
        else if (const auto* raw = dynamic_cast<const RawImage*>(entry.graphic))
            DrawUiRawImage(*raw, at, *m_Resources, out);
        // ringAround is null without a visible focus and then matches no entry, so `focused` is
        // set whenever it is dereferenced here.
        if (entry.graphic == ringAround)
            DrawFocusRing(*focused, at, drawableSize, out);
    }
    m_Texts.EndFrame();
}

} // namespace hh
