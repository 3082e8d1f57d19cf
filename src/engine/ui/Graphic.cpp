#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace hh {

Graphic::~Graphic() {
    // The event system may hold this graphic as hovered or pressed across frames.
    if (UiEventSystem* events = UiEventSystem::Of(GetWorld()))
        events->Forget(*this);
}

void Graphic::SetRendererAlpha(float alpha) { m_RendererAlpha = std::clamp(alpha, 0.0f, 1.0f); }

RectTransform* Graphic::Rect() const { return RectTransform::Of(Owner()); }

} // namespace hh
