/*
 * Turns a joystick's JSON properties into setter calls on the component. RegisterJoystick hands
 * Configure to the registry; Configure rejects unknown keys first, then reads, checks and applies
 * one property after another, and stops at the first failure. Properties applied before that
 * failure stay set.
 */
#include "engine/kits/JoystickJson.h"

#include <fmt/format.h>

#include "engine/core/JsonProperties.h"
#include "engine/kits/Joystick.h"

namespace hh {
namespace {

// Reads into a copy, so out keeps its old value when the read or the range check fails.
Status ReadFraction(const nlohmann::json& properties, const char* key, float& out, const LoadContext& at) {
    float value = out;
    if (Status s = ReadProperty(properties, key, value, at); !s)
        return s;
    // The negated form also rejects NaN, for which both comparisons are false. 0 passes, 1 does
    // not.
    if (!(value >= 0.0f && value < 1.0f))
        return at.Fail(key, fmt::format("{} is not a fraction of the radius in [0, 1)", value));
    out = value;
    return {};
}

// Without an "area" key the joystick keeps the activation area it already has.
Status ReadArea(const nlohmann::json& properties, Joystick& joystick, const LoadContext& at) {
    auto it = properties.find("area");
    if (it == properties.end())
        return {};
    const LoadContext areaAt = at.Child("area");
    if (Status s = RejectUnknownKeys(*it, {"min", "max"}, areaAt); !s)
        return s;
    if (!it->contains("min") || !it->contains("max"))
        return areaAt.Fail("", "an area needs \"min\" and \"max\" corners");
    ScreenRect area;
    if (Status s = ReadProperty(*it, "min", area.Min, areaAt); !s)
        return s;
    if (Status s = ReadProperty(*it, "max", area.Max, areaAt); !s)
        return s;
    // Strict comparisons refuse an area without width or height: min (10, 10) with max (10, 50)
    // fails.
    if (!(area.Max.x > area.Min.x && area.Max.y > area.Min.y))
        return areaAt.Fail("max", "the max corner must lie right of and below the min corner");
    joystick.SetActivationArea(area);
    return {};
}

Status Configure(Joystick& joystick, const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"radius", "deadZone", "gamepadDeadZone", "area"}, at); !s)
        return s;
    float radius = joystick.UnscaledRadius();
    if (Status s = ReadProperty(properties, "radius", radius, at); !s)
        return s;
    if (!(radius > 0.0f))
        return at.Fail("radius", fmt::format("a radius of {} pixels is not positive", radius));
    joystick.SetRadius(radius);
    float deadZone = joystick.DeadZone();
    if (Status s = ReadFraction(properties, "deadZone", deadZone, at); !s)
        return s;
    joystick.SetDeadZone(deadZone);
    float gamepadDeadZone = joystick.GamepadDeadZone();
    if (Status s = ReadFraction(properties, "gamepadDeadZone", gamepadDeadZone, at); !s)
        return s;
    joystick.SetGamepadDeadZone(gamepadDeadZone);
    return ReadArea(properties, joystick, at);
}

} // namespace

void RegisterJoystick(ComponentRegistry& registry) { registry.RegisterType<Joystick>("Joystick", Configure); }

} // namespace hh
