#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"

namespace hh {

class Behaviour;
class Collider;
class GameObject;
class WorldSystem;

/// Owns every scene object and runs the frame loop: starts, fixed steps, updates, late updates, routines and
/// deferred destruction, then the systems' frame end, in that order.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new active object, at the root or under a parent.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Destroys the object, its children and their components at the end of this frame.
    void Destroy(GameObject& object);
    /// Destroys one component at the end of this frame.
    void Destroy(Component& component);

    /// Runs one frame that took `unscaledDelta` seconds.
    void Tick(float unscaledDelta);

    /// The first root object with the name; a path "Root/Child/..." descends from it.
    GameObject* Find(std::string_view path) const;
    /// Every live object with that name, in creation order.
    std::vector<GameObject*> FindAll(std::string_view name) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return m_Objects.size(); }

    /// Called for every object just before it is freed, so services holding references to it (tweens) let go.
    using DestroyListener = std::function<void(GameObject& object)>;
    void AddDestroyListener(DestroyListener listener) { m_DestroyListeners.push_back(std::move(listener)); }

    /// Systems are not owned; they must outlive their registration.
    void AddSystem(WorldSystem& system);
    void RemoveSystem(WorldSystem& system);

    /// The world's service of a kind (its physics, navigation, UI events), or null. The modules above the core
    /// register theirs here (`PerWorld` does it), so a component finds them from its world. Not owned.
    void* FindService(std::type_index kind) const;
    /// One service of each kind; it must be removed before it dies.
    void AddService(std::type_index kind, void* service);
    void RemoveService(std::type_index kind);

    /// What a module keeps for this world (a cache, the list of its running parts), made on first use and freed
    /// with the world after its objects. State of one world never leaks into another.
    template <class State>
    State& ModuleState() const;

    /// Delivered from physics to every active behaviour on the object.
    void SendTriggerEnter(GameObject& target, Collider& other);
    void SendTriggerExit(GameObject& target, Collider& other);
    /// Background/foreground and quit notifications to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    Clock& GetClock() { return m_Clock; }
    const Clock& GetClock() const { return m_Clock; }
    Random& GetRandom() { return m_Random; }
    LayerTable& Layers() { return m_Layers; }
    const LayerTable& Layers() const { return m_Layers; }
    ComponentRegistry& Registry() { return m_Registry; }
    const ComponentRegistry& Registry() const { return m_Registry; }
    RoutineScheduler& Routines() { return m_Routines; }

private:
    friend class GameObject;
    friend class Behaviour;

    void RegisterBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);
    /// Runs the hooks a behaviour owes after its enabled or active state changed.
    void RefreshBehaviourState(Behaviour& behaviour);
    void RunPendingStarts();
    void MarkDestroyed(GameObject& object);
    /// Marks a behaviour destroyed and runs its OnDisable (if enabled) and OnDestroy (if awoken) hooks.
    static void TearDown(Behaviour& behaviour);
    void FlushDestroyed();
    template <class Hook>
    void ForEachActiveBehaviour(Hook hook);

    Clock m_Clock;
    Random m_Random;
    LayerTable m_Layers;
    ComponentRegistry m_Registry;
    RoutineScheduler m_Routines;
    /// Before the objects: a component leaving at teardown may still reach its module's service or state.
    std::unordered_map<std::type_index, void*> m_Services;
    /// Made by a const accessor: module state is a cache of the world, not part of what it holds.
    mutable std::unordered_map<std::type_index, std::unique_ptr<void, void (*)(void*)>> m_ModuleStates;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Behaviour*> m_Behaviours; ///< update order; null slots are compacted at the end of a frame
    std::vector<Behaviour*> m_PendingStart;
    std::vector<GameObject*> m_DestroyedObjects;
    std::vector<Component*> m_DestroyedComponents;
    std::vector<WorldSystem*> m_Systems;
    std::vector<DestroyListener> m_DestroyListeners;
    bool m_HasNullSlots = false;
};

template <class State>
State& World::ModuleState() const {
    auto found = m_ModuleStates.find(typeid(State));
    if (found == m_ModuleStates.end())
        found = m_ModuleStates
                    .emplace(typeid(State), std::unique_ptr<void, void (*)(void*)>(
                                                new State(), [](void* state) { delete static_cast<State*>(state); }))
                    .first;
    return *static_cast<State*>(found->second.get());
}

} // namespace hh
