#pragma once
#include <typeinfo>

#include "engine/core/World.h"

namespace hh {

/// One service of a kind per world, found from the world: how colliders find their physics and agents their
/// navigation. Derive as `class Physics : public PerWorld<Physics>`; the world keeps the lookup.
template <class Service>
class PerWorld {
public:
    /// The world's service of this kind, or null when it has none.
    static Service* Of(const World& world) {
        return static_cast<Service*>(static_cast<PerWorld*>(world.FindService(typeid(Service))));
    }

    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;

protected:
    // The service is not built yet: register the base, cast on the way out.
    explicit PerWorld(World& world) : m_World(world) { world.AddService(typeid(Service), this); }
    ~PerWorld() { m_World.RemoveService(typeid(Service)); }

private:
    World& m_World;
};

} // namespace hh
