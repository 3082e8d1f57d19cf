#pragma once
#include "engine/tween/TweenHandle.h"

namespace hh {

/// Handle of a tween made by TweenManager (a value tween, or a sequence seen as a plain tween).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, TweenId id) : TweenHandle(manager, id) {}
};

} // namespace hh
