/*
 * Binds each physics component's name in data to its C++ type and to a function that applies its
 * JSON properties, passing the resulting Status back to the registry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace hh {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    using Json = nlohmann::json;
    // Configure is not virtual in Collider, so each lambda takes the concrete type to reach the
    // right one. A new component needs its own entry here.
    registry.RegisterType<BoxCollider>(
        "BoxCollider", [](BoxCollider& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<SphereCollider>(
        "SphereCollider", [](SphereCollider& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<CapsuleCollider>(
        "CapsuleCollider", [](CapsuleCollider& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<CharacterController>(
        "CharacterController",
        [](CharacterController& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<Rigidbody>(
        "Rigidbody", [](Rigidbody& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
}

} // namespace hh
