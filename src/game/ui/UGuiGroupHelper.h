#pragma once
#include "engine/core/Behaviour.h"
#include "framework/ui/UIGroupHelper.h"

namespace hh {
class Canvas;
}

namespace hh::game {

/// The behaviour of a UI group's object: a full-screen canvas, hit by the pointer, that sorts the group's forms
/// above those of lower groups.
class UGuiGroupHelper : public Behaviour, public fw::IUIGroupHelper {
public:
    /// Sorting-order step per group depth.
    static constexpr int DepthFactor = 10000;

    /// Called by the UI manager whenever the group's depth changes.
    void SetDepth(int depth) override;

protected:
    void Awake() override;
    void Start() override;

private:
    int m_Depth = 0;
    Canvas* m_CachedCanvas = nullptr;
};

} // namespace hh::game
