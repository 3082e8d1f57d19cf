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
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImageDrawing.h"

namespace hh {

UiDrawer::UiDrawer(UiResources& resources) : m_Resources(&resources) {}

UiDrawer::~UiDrawer() = default;

UiDrawer::CanvasMapping UiDrawer::MapCanvas(const Canvas& root, glm::vec2 drawableSize) {
    CanvasMapping mapping;
    const glm::vec2 screen = root.ScreenSize();
    if (!root.IsScreenSpace() || screen.x <= 0.0f || screen.y <= 0.0f)
        return mapping;
    // Canvas units from the lower-left corner, y up, to drawable pixels from the top-left, y down.
    const glm::vec2 pixels = drawableSize / screen * root.ScaleFactor();
    const glm::vec2 lowerLeft = root.LocalRect().min;
    mapping.scale = glm::vec2(pixels.x, -pixels.y);
    mapping.offset = glm::vec2(-lowerLeft.x * pixels.x, drawableSize.y + lowerLeft.y * pixels.y);
    mapping.drawn = true;
    return mapping;
}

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
    const glm::vec2 pixels = glm::abs(mapping.scale);
    at.unit = glm::vec2(glm::length(glm::vec2(entry.localToCanvas[0]) * pixels),
                        glm::length(glm::vec2(entry.localToCanvas[1]) * pixels));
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
    m_CaretText = nullptr;
    const UiEventSystem* events = UiEventSystem::Of(world);
    if (const auto* field = dynamic_cast<const InputField*>(events ? events->CurrentSelected() : nullptr)) {
        const bool shown = std::fmod(std::max(time, 0.0f), 2.0f * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        if (field->IsFocused() && shown) {
            m_CaretText = field->TextComponent();
            m_CaretPosition = field->CaretPosition();
        }
    }

    m_Entries = CollectUiGraphics(world);
    const Canvas* root = nullptr;
    CanvasMapping mapping;
    for (const UiGraphicEntry& entry : m_Entries) {
        if (entry.rootCanvas != root) {
            root = entry.rootCanvas;
            mapping = MapCanvas(*root, drawableSize);
        }
        if (!mapping.drawn)
            continue;
        const UiPlacement at = Place(entry, mapping);
        if (!(at.rect.width >= 0.0f && at.rect.height >= 0.0f))
            continue; // NaN from a degenerate transform
        if (const auto* text = dynamic_cast<const Text*>(entry.graphic))
            DrawText(*text, at, out);
        else if (const auto* image = dynamic_cast<const Image*>(entry.graphic))
            DrawUiImage(*image, at, *m_Resources, out);
        else if (const auto* raw = dynamic_cast<const RawImage*>(entry.graphic))
            DrawUiRawImage(*raw, at, *m_Resources, out);
    }
    m_Texts.EndFrame();
}

} // namespace hh
