/*
 * Gives a UI group's object its canvas and raycaster in Awake, then sorts and stretches it in
 * Start; the depth is remembered so it can arrive before either.
 */
#include "game/ui/UGuiGroupHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace hh::game {

void UGuiGroupHelper::Awake() {
    GameObject& group = Owner();
    m_CachedCanvas = group.GetComponent<Canvas>();
    if (!m_CachedCanvas)
        m_CachedCanvas = &group.AddComponent<Canvas>();
    if (!group.GetComponent<GraphicRaycaster>())
        group.AddComponent<GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
    m_CachedCanvas->SetOverrideSorting(true);
    // Uses the remembered depth, so one set before Awake takes effect here: depth 3 sorts at
    // 30000.
    m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
    RectTransform* rect = RectTransform::Of(Owner());
    (rect ? *rect : Owner().AddComponent<RectTransform>()).SetStretch();
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (!m_CachedCanvas)
        return; // not awake yet (an inactive group object): Start sorts it
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
}

} // namespace hh::game
