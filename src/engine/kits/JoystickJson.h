#pragma once

namespace hh {

class ComponentRegistry;

/// "Joystick": {"radius", "deadZone", "gamepadDeadZone", "area": {"min": [x, y], "max": [x, y]}}; radius and area
/// in unscaled pixels, no area meaning the whole screen.
void RegisterJoystick(ComponentRegistry& registry);

} // namespace hh
