#pragma once

namespace hh {

class ComponentRegistry;

/// "BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController" and "Rigidbody" for object templates
/// and scenes.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace hh
