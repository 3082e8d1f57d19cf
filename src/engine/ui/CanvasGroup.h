#pragma once
#include "engine/core/Behaviour.h"

namespace hh {

class GameObject;

/// Fades and locks a whole UI subtree: alphas multiply and the flags AND down the tree, up to a group that ignores
/// its parents.
class CanvasGroup : public Behaviour {
public:
    /// What the enabled groups on an object and above it add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State EffectiveState(const GameObject& object);

    float Alpha() const { return m_Alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float alpha);
    /// Off: selectables below ignore the pointer (they still stop it).
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    /// Off: graphics below are not hit, so the pointer reaches whatever lies beneath.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    /// On: groups above this one have no effect on its subtree.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

    /// This group's contribution combined with what the groups above give.
    State Combine(const State& parent) const;

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace hh
