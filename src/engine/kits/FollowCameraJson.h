#pragma once

namespace hh {

class ComponentRegistry;

/// "FollowCamera": {"offset", "offsetSpace": "world" | "target", "damping", "rotationDamping", "fieldOfView",
/// "near", "far", "follow", "lookAt"}; the targets are object paths from the template root.
void RegisterFollowCamera(ComponentRegistry& registry);

} // namespace hh
