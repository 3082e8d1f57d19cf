#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace hh {

class RectTransform;

/// Something the UI draws over its object's rectangle: a colour and whether the pointer can hit it. The hit area is
/// always the whole rectangle, whatever part of it the drawer fills.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    const glm::vec4& Color() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    /// Off: the pointer passes through this graphic to whatever lies beneath.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    /// Alpha a control applies on top of the colour (a toggle hides its check mark with it); 0..1.
    float RendererAlpha() const { return m_RendererAlpha; }
    void SetRendererAlpha(float alpha);

    /// The rectangle of the graphic's object, if it has one.
    RectTransform* Rect() const;

private:
    glm::vec4 m_Color{1.0f};
    float m_RendererAlpha = 1.0f;
    bool m_RaycastTarget = true;
};

} // namespace hh
