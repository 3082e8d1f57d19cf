#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hh {

class Joystick;

/// Joysticks by name, as game code reads "the joystick named X". Owned by whoever owns the world; a registered
/// joystick leaves the registry by itself when it is destroyed.
class InputAxes {
public:
    InputAxes() = default;
    ~InputAxes();
    InputAxes(const InputAxes&) = delete;
    InputAxes& operator=(const InputAxes&) = delete;

    /// Names the joystick; a name already taken now names this one. A joystick belongs to one registry at a time.
    void Register(std::string name, Joystick& joystick);
    void Unregister(std::string_view name);
    /// The joystick under the name, or null.
    Joystick* Find(std::string_view name) const;
    /// "Horizontal" or "Vertical" of the first registered joystick; 0 while none is registered.
    float GetAxis(std::string_view axis) const;

private:
    friend class Joystick;

    using Entries = std::vector<std::pair<std::string, Joystick*>>;

    /// Drops every name of a joystick that is going away.
    void Forget(Joystick& joystick);
    Entries::iterator FindEntry(std::string_view name);
    bool Names(const Joystick& joystick) const;

    Entries m_Joysticks; ///< registration order
};

} // namespace hh
