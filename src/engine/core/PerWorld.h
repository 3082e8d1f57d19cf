#pragma once
#include <unordered_map>

#include "engine/core/Assert.h"

namespace hh {

class World;

/// One service of a kind per world, found from the world: how colliders find their physics and agents their
/// navigation. Derive as `class Physics : public PerWorld<Physics>`.
template <class Service>
class PerWorld {
public:
    /// The world's service of this kind, or null when it has none.
    static Service* Of(const World& world) {
        auto found = Services().find(&world);
        return found == Services().end() ? nullptr : static_cast<Service*>(found->second);
    }

    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;

protected:
    explicit PerWorld(const World& world) : m_World(&world) {
        HH_ASSERT(!Services().contains(&world), "a world has one service of each kind");
        Services()[&world] = this; // the service is not built yet: cast on the way out, not in
    }
    ~PerWorld() { Services().erase(m_World); }

private:
    static std::unordered_map<const World*, PerWorld*>& Services() {
        static std::unordered_map<const World*, PerWorld*> services;
        return services;
    }

    const World* m_World;
};

} // namespace hh
