#pragma once

namespace hh::fw {

/// The game's side of a UI group, usually a behaviour on the group's object: told the group's depth when the group
/// is made and whenever it changes, so it can sort the group's canvas.
class IUIGroupHelper {
public:
    virtual ~IUIGroupHelper() = default;
    virtual void SetDepth(int depth) = 0;
};

/// For groups whose depth needs no work outside the framework.
class DefaultUIGroupHelper final : public IUIGroupHelper {
public:
    void SetDepth(int /*depth*/) override {}
};

} // namespace hh::fw
