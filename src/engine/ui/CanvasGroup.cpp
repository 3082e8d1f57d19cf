/*
 * Works out the alpha and flags in effect on an object by gathering the enabled groups on it and
 * above it, then folding them from the topmost down.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace hh {

CanvasGroup::State CanvasGroup::EffectiveState(const GameObject& object) {
    // Collect upwards until a group ignores its parents, then combine from the top down.
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* current = &object; current; current = current->Parent()) {
        const CanvasGroup* group = current->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled())
            continue;
        groups.push_back(group);
        // The group that ignores its parents was added before this break, so it still takes part,
        // as the top of the fold.
        if (group->m_IgnoreParentGroups)
            break;
    }
    State state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        state = (*it)->Combine(state);
    return state;
}

void CanvasGroup::SetAlpha(float alpha) { m_Alpha = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Combine(const State& parent) const {
    if (m_IgnoreParentGroups)
        return State{m_Alpha, m_Interactable, m_BlocksRaycasts};
    // A parent alpha of 0.5 with an own alpha of 0.4 gives 0.2, and a flag that is off above stays
    // off here.
    return State{parent.alpha * m_Alpha, parent.interactable && m_Interactable,
                 parent.blocksRaycasts && m_BlocksRaycasts};
}

} // namespace hh
