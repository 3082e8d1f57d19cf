#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the kits' JSON-built components: "CableSolver", "Cable", "CableBody", "FollowCamera" and "Joystick".
void RegisterKitComponents(ComponentRegistry& registry);

} // namespace hh
