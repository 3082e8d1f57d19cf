#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace hh {

/// Asks the drawer to draw the graphic on the same object once more, offset and in another colour, beneath it.
class Shadow : public Behaviour {
public:
    const glm::vec4& EffectColor() const { return m_EffectColor; }
    void SetEffectColor(const glm::vec4& color) { m_EffectColor = color; }
    /// Offset in canvas units, y up.
    const glm::vec2& EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(const glm::vec2& distance) { m_EffectDistance = distance; }
    /// On: the effect's alpha is multiplied by the graphic's.
    bool UseGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { m_UseGraphicAlpha = use; }

private:
    glm::vec4 m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;
};

} // namespace hh
