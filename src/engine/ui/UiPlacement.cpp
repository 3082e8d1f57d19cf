/*
 * Works out the colour and pixel offset a shadow or outline effect is drawn with.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiGraphics.h"

namespace hh {

glm::vec4 UiPlacement::EffectColor(const Shadow& effect) const {
    glm::vec4 color = effect.EffectColor();
    color.a *= effect.UseGraphicAlpha() ? entry->color.a : entry->group.alpha * entry->graphic->RendererAlpha();
    return color;
}

glm::vec2 UiPlacement::EffectOffset(const Shadow& effect) const {
    // Flips y for the screen: a distance of (1, -1) at unit 2 gives (2, 2).
    const glm::vec2 d = effect.EffectDistance() * unit;
    return {d.x, -d.y};
}

} // namespace hh
