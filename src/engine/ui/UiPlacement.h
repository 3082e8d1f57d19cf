#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList2D.h"

namespace hh {

class Shadow;
struct UiGraphicEntry;

/// A graphic as it lands on the screen: where, at what scale, with which effects.
struct UiPlacement {
    const UiGraphicEntry* entry = nullptr;
    Rect2D rect;                     ///< bounding box in drawable pixels
    glm::vec2 unit{1.0f};            ///< drawable pixels per unit of the graphic's own space, along x and y
    const Shadow* shadow = nullptr;  ///< the first enabled Shadow on the object that is not an Outline
    const Shadow* outline = nullptr; ///< the first enabled Outline

    /// An effect's colour as drawn: faded with the canvas groups and renderer alpha always, and with the graphic's
    /// own alpha when the effect asks for it.
    glm::vec4 EffectColor(const Shadow& effect) const;
    /// An effect's offset in drawable pixels (effects are given in the graphic's space, y up).
    glm::vec2 EffectOffset(const Shadow& effect) const;
};

} // namespace hh
