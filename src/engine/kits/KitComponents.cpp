/*
 * Puts the cable, camera and joystick registrations behind one call, all going into the same
 * registry.
 */
#include "engine/kits/KitComponents.h"

#include "engine/cable/CableJson.h"
#include "engine/kits/FollowCameraJson.h"
#include "engine/kits/JoystickJson.h"

namespace hh {

void RegisterKitComponents(ComponentRegistry& registry) {
    RegisterCables(registry);
    RegisterFollowCamera(registry);
    RegisterJoystick(registry);
}

} // namespace hh
