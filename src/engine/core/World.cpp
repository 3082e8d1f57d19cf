/*
 * Drives the life of scene objects and their behaviours: hooks run in a fixed order within a
 * frame, and freeing waits until the frame's passes are over. Behaviours sit in one list walked by
 * index; one that leaves only nulls its slot, so a running pass keeps its place, and the flush
 * closes the gaps. Destroy merely queues, and FlushDestroyed runs the teardown hooks, unlinks
 * transforms, tells the listeners and then frees. Flags on each behaviour record which hooks have
 * run, so each enable is paired with one disable.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldSystem.h"

namespace hh {

// The scheduler keeps a pointer to the clock, which is declared before it and therefore outlives
// it.
World::World() : m_Routines(m_Clock) {}

World::~World() {
    // Queuing the roots is enough, as the flush marks their descendants. Flushing here, while the
    // members are still alive, lets teardown hooks go on using the world.
    for (const auto& object : m_Objects)
        if (!object->Parent())
            Destroy(*object);
    FlushDestroyed();
}

void* World::FindService(std::type_index kind) const {
    auto found = m_Services.find(kind);
    return found == m_Services.end() ? nullptr : found->second;
}

void World::AddService(std::type_index kind, void* service) {
    HH_ASSERT(service && !m_Services.contains(kind), "a world has one service of each kind");
    m_Services.emplace(kind, service);
}

void World::RemoveService(std::type_index kind) { m_Services.erase(kind); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // The reference stays good after the move and when the vector grows, because the object itself
    // lives on the heap.
    GameObject& created = *object;
    m_Objects.push_back(std::move(object));
    // Passing false keeps the local values, so the new object starts at its parent's origin
    // instead of the world's.
    if (parent)
        created.GetTransform().SetParent(&parent->GetTransform(), false);
    return created;
}

void World::Destroy(GameObject& object) {
    if (object.m_Destroyed)
        return;
    // Set at once, so Find, FindAll and Roots skip the object for the rest of the frame and a
    // second Destroy does nothing. Its children are marked only in the flush.
    object.m_Destroyed = true;
    m_DestroyedObjects.push_back(&object);
}

void World::Destroy(Component& component) { m_DestroyedComponents.push_back(&component); }

void World::RegisterBehaviour(Behaviour& behaviour) {
    behaviour.m_UpdateIndex = static_cast<int32_t>(m_Behaviours.size());
    m_Behaviours.push_back(&behaviour);
    RefreshBehaviourState(behaviour);
}

// Brings the hooks in line with the current state and does nothing when they already match. Each
// flag is set before its hook runs, so a refresh caused by the hook itself does not run that hook
// again.
void World::RefreshBehaviourState(Behaviour& behaviour) {
    if (behaviour.m_Destroyed)
        return;
    const GameObject& owner = behaviour.Owner();
    // Awake depends only on the object being active, so a disabled behaviour on an active object
    // gets it too.
    if (owner.ActiveInHierarchy() && !behaviour.m_Awoken) {
        behaviour.m_Awoken = true;
        behaviour.Awake();
    }
    // Worked out after Awake, which may have disabled the behaviour or deactivated its object.
    const bool shouldRun = !behaviour.m_Destroyed && behaviour.m_Enabled && owner.ActiveInHierarchy();
    if (shouldRun && !behaviour.m_EnableHookActive) {
        behaviour.m_EnableHookActive = true;
        behaviour.OnEnable();
        if (!behaviour.m_Started && !behaviour.m_StartQueued) {
            behaviour.m_StartQueued = true;
            m_PendingStart.push_back(&behaviour);
        }
    } else if (!shouldRun && behaviour.m_EnableHookActive) {
        behaviour.m_EnableHookActive = false;
        behaviour.OnDisable();
    }
    // Routines stop with their object; disabling only the behaviour lets them run on.
    if (!owner.ActiveInHierarchy())
        m_Routines.StopAll(&behaviour);
}

// Start may enable other behaviours, which queue themselves in m_PendingStart. Swapping the queue
// out keeps the loop's iterators valid, and the outer loop starts the newcomers in the same call.
void World::RunPendingStarts() {
    while (!m_PendingStart.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(m_PendingStart);
        for (Behaviour* behaviour : batch) {
            if (!behaviour)
                continue;
            behaviour->m_StartQueued = false;
            // One disabled before its turn is dropped here; with m_StartQueued cleared, its next
            // enable queues it again.
            if (behaviour->m_Started || !behaviour->m_EnableHookActive)
                continue;
            behaviour->m_Started = true;
            behaviour->Start();
        }
    }
}

// Indexes instead of iterators, since a hook may register behaviours and make the vector
// reallocate. Slots are emptied but not moved during the pass, so no behaviour is skipped or
// visited twice.
template <class Hook>
void World::ForEachActiveBehaviour(Hook hook) {
    // Behaviours added while iterating wait for the next frame.
    const size_t count = m_Behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = m_Behaviours[i];
        if (behaviour && behaviour->m_Started && behaviour->m_EnableHookActive)
            hook(*behaviour);
    }
}

void World::Tick(float unscaledDelta) {
    m_Clock.BeginFrame(unscaledDelta);
    // Starts come before any update hook. A behaviour enabled later in this frame gets its Start,
    // and with it its first update, in the next Tick.
    RunPendingStarts();

    const int steps = m_Clock.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        m_Clock.SetInFixedStep(true);
        ForEachActiveBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        // Iterates over a copy, so a system may add or remove systems while it runs; the change
        // shows from the next pass on.
        for (WorldSystem* system : std::vector<WorldSystem*>(m_Systems))
            system->FixedStep(m_Clock.FixedDeltaTime());
        // The step is counted and the fixed-step flag cleared before the routines resume, so they
        // see the clock as it stands after the step.
        m_Clock.CountFixedStep();
        m_Clock.SetInFixedStep(false);
        m_Routines.ResumeAfterFixedStep();
    }

    ForEachActiveBehaviour([](Behaviour& b) { b.Update(); });
    for (WorldSystem* system : std::vector<WorldSystem*>(m_Systems))
        system->Update(m_Clock.DeltaTime(), m_Clock.UnscaledDeltaTime());
    m_Routines.ResumeAfterUpdate();

    ForEachActiveBehaviour([](Behaviour& b) { b.LateUpdate(); });
    for (WorldSystem* system : std::vector<WorldSystem*>(m_Systems))
        system->LateUpdate(m_Clock.DeltaTime());
    m_Routines.ResumeAtEndOfFrame();

    // Runs after the last hook and routine pass, so pointers queued during the frame stay usable
    // until here, and the systems' EndFrame finds the destroyed objects gone.
    FlushDestroyed();
    for (WorldSystem* system : std::vector<WorldSystem*>(m_Systems))
        system->EndFrame();
}

void World::MarkDestroyed(GameObject& object) {
    object.m_Destroyed = true;
    for (Transform* child : object.GetTransform().Children())
        MarkDestroyed(child->Owner());
}

void World::TearDown(Behaviour& behaviour) {
    // Set first, so that RefreshBehaviourState returns early if a teardown hook changes the
    // enabled or active state.
    behaviour.m_Destroyed = true;
    if (behaviour.m_EnableHookActive) {
        behaviour.m_EnableHookActive = false;
        behaviour.OnDisable();
    }
    if (behaviour.m_Awoken)
        behaviour.OnDestroy();
}

void World::FlushDestroyed() {
    // Hooks may destroy more: loop until nothing is left.
    while (!m_DestroyedObjects.empty() || !m_DestroyedComponents.empty()) {
        std::vector<Component*> components;
        components.swap(m_DestroyedComponents);
        for (Component* component : components) {
            GameObject& owner = component->Owner();
            if (owner.m_Destroyed)
                continue; // goes with its object
            auto& list = owner.m_Components;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
            if (it == list.end())
                continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component))
                TearDown(*behaviour);
            // Find again: a hook may have added components to the owner.
            it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
            // The component is moved out and erased from the list before it dies; doomed frees it
            // at the end of this iteration, after ForgetLookups.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            owner.ForgetLookups();
        }

        std::vector<GameObject*> roots;
        roots.swap(m_DestroyedObjects);
        std::vector<Behaviour*> behaviours;
        for (GameObject* root : roots) {
            MarkDestroyed(*root);
            root->CollectBehaviours(behaviours);
        }
        // The flag keeps teardown to one run for a behaviour listed twice, as can happen when an
        // object and its parent were both queued.
        for (Behaviour* behaviour : behaviours)
            if (!behaviour->m_Destroyed)
                TearDown(*behaviour);
        // Takes each root out of a surviving parent's child list, which would otherwise keep a
        // pointer to a freed transform.
        for (GameObject* root : roots)
            root->GetTransform().SetParent(nullptr, false);
    }

    if (std::any_of(m_Objects.begin(), m_Objects.end(), [](const auto& o) { return o->m_Destroyed; })) {
        // Move the doomed out first so their destructors see a consistent world.
        std::vector<std::unique_ptr<GameObject>> doomed;
        // A stable partition, because the order of m_Objects is the creation order that Find and
        // FindAll go by.
        auto keep = std::stable_partition(m_Objects.begin(), m_Objects.end(),
                                          [](const auto& o) { return !o->m_Destroyed; });
        std::move(keep, m_Objects.end(), std::back_inserter(doomed));
        m_Objects.erase(keep, m_Objects.end());
        for (auto& object : doomed)
            for (const DestroyListener& listener : m_DestroyListeners)
                listener(*object);
        // Children before parents, so no transform points at a freed parent.
        for (auto& object : doomed)
            for (Transform* child : std::vector<Transform*>(object->GetTransform().Children()))
                child->SetParent(nullptr, false);
        doomed.clear();
    }

    if (m_HasNullSlots) {
        // Closing the gaps keeps the update order but shifts positions, so every index is
        // rewritten: in [A, null, C], C goes from 2 to 1. A stale index would make
        // UnregisterBehaviour miss its slot.
        m_Behaviours.erase(std::remove(m_Behaviours.begin(), m_Behaviours.end(), nullptr), m_Behaviours.end());
        for (size_t i = 0; i < m_Behaviours.size(); ++i)
            m_Behaviours[i]->m_UpdateIndex = static_cast<int32_t>(i);
        m_PendingStart.erase(std::remove(m_PendingStart.begin(), m_PendingStart.end(), nullptr), m_PendingStart.end());
        m_HasNullSlots = false;
    }
}

void World::UnregisterBehaviour(Behaviour& behaviour) {
    m_Routines.StopAll(&behaviour);
    if (behaviour.m_UpdateIndex >= 0 && static_cast<size_t>(behaviour.m_UpdateIndex) < m_Behaviours.size() &&
        m_Behaviours[static_cast<size_t>(behaviour.m_UpdateIndex)] == &behaviour) {
        // Nulled and not erased, as a pass may be walking the list by index.
        m_Behaviours[static_cast<size_t>(behaviour.m_UpdateIndex)] = nullptr;
        m_HasNullSlots = true;
    }
    std::replace(m_PendingStart.begin(), m_PendingStart.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    behaviour.m_UpdateIndex = -1;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : m_Objects) {
        if (object->Parent() || object->m_Destroyed || object->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return object.get();
        // For "UI/Panel/Title" the root must be named "UI" and the rest, "Panel/Title", is looked
        // up below it. If that fails, the search goes on to the next root of the same name.
        if (GameObject* found = object->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAll(std::string_view name) const {
    std::vector<GameObject*> found;
    for (const auto& object : m_Objects)
        if (!object->m_Destroyed && object->Name() == name)
            found.push_back(object.get());
    return found;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects)
        if (!object->Parent() && !object->m_Destroyed)
            roots.push_back(object.get());
    return roots;
}

void World::AddSystem(WorldSystem& system) {
    // Adding a system twice has no effect; otherwise it would be stepped twice per pass. Systems
    // run in the order they were added.
    if (std::find(m_Systems.begin(), m_Systems.end(), &system) == m_Systems.end())
        m_Systems.push_back(&system);
}

void World::RemoveSystem(WorldSystem& system) {
    m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), &system), m_Systems.end());
}

namespace {

// Returns a snapshot, so a trigger hook can add components to the target without upsetting the
// loop that delivers the event.
std::vector<Behaviour*> ActiveBehavioursOf(GameObject& target) {
    std::vector<Behaviour*> behaviours;
    for (const auto& c : target.Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get()); behaviour && behaviour->IsActiveAndEnabled())
            behaviours.push_back(behaviour);
    return behaviours;
}

} // namespace

void World::SendTriggerEnter(GameObject& target, Collider& other) {
    for (Behaviour* behaviour : ActiveBehavioursOf(target))
        behaviour->OnTriggerEnter(other);
}

void World::SendTriggerExit(GameObject& target, Collider& other) {
    for (Behaviour* behaviour : ActiveBehavioursOf(target))
        behaviour->OnTriggerExit(other);
}

void World::SendApplicationPause(bool paused) {
    // Uses the same filter as the update passes, so a behaviour whose Start has not run yet is not
    // told.
    ForEachActiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

} // namespace hh
