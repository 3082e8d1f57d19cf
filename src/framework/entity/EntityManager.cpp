/*
 * Runs entities through their life: a show request waits in m_Loading, becomes a shown entity in
 * Update, and returns to its group's pool when hidden. Shown entities are registered in
 * m_Entities, which owns them, and in two lookups by id and by handle; CompleteShow fills all
 * three and TakeShown empties them together. Logic hooks run in the middle of these steps and may
 * call back into the manager, so loops look entities up again instead of keeping iterators. Groups
 * are held by pointer and last until the destructor, so pending shows and entity records can refer
 * to them directly.
 */
#include "framework/entity/EntityManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"

namespace hh::fw {

namespace {

// Compares the exact dynamic type, so a logic derived from the requested class does not match.
// Returns the first match in component order, or null.
EntityLogic* FindLogicOfType(const GameObject& object, std::type_index type) {
    for (const auto& component : object.Components())
        if (auto* logic = dynamic_cast<EntityLogic*>(component.get()); logic && std::type_index(typeid(*logic)) == type)
            return logic;
    return nullptr;
}

} // namespace

EntityManager::EntityManager(World& world, EventPool& events, ResourceManager& resources)
    : m_World(world), m_Events(events), m_Resources(resources),
      m_InstanceRoot(&world.CreateObject("Entity Instances")) {}

EntityManager::~EntityManager() {
    // Order matters here: pending shows refer to groups, and Hide puts each instance back into its
    // group's pool, so the groups are cleared only after both. The root goes last because the
    // group holders were created under it.
    m_Loading.Clear();
    while (!m_Entities.empty())
        Hide(*m_Entities.back(), true, {});
    m_Groups.clear();
    m_World.Destroy(*m_InstanceRoot);
}

bool EntityManager::AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                                   float instanceExpireTime, int instancePriority) {
    if (HasEntityGroup(name))
        return false;
    GameObject& holder = m_World.CreateObject(name, m_InstanceRoot);
    // The group's constructor is private and open to this class as a friend, which
    // std::make_unique could not use.
    m_Groups.push_back(std::unique_ptr<EntityGroup>(new EntityGroup(
        name, instanceAutoReleaseInterval, instanceCapacity, instanceExpireTime, instancePriority, holder)));
    return true;
}

bool EntityManager::HasEntityGroup(const std::string& name) const { return GetEntityGroup(name) != nullptr; }

EntityGroup* EntityManager::GetEntityGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityManager::GetAllEntityGroups() const {
    std::vector<EntityGroup*> groups;
    for (const auto& group : m_Groups)
        groups.push_back(group.get());
    return groups;
}

void EntityManager::ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                               const std::string& entityGroupName, int priority, UserData userData) {
    // Moves the user data into the failure event, so it may run only once per call; each check
    // below returns right after it.
    auto fail = [&](const std::string& error) {
        FailShow(entityId, logicType.Type(), entityAssetName, entityGroupName, error, std::move(userData));
    };
    if (HasEntity(entityId))
        return fail(fmt::format("entity id {} is already shown", entityId));
    if (IsLoadingEntity(entityId))
        return fail(fmt::format("entity id {} is already being shown", entityId));
    if (entityAssetName.empty())
        return fail("the entity asset name is empty");
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (!group)
        return fail(fmt::format("entity group '{}' does not exist", entityGroupName));

    // Spawn comes after all the checks, so a refused show takes nothing out of the pool. From here
    // the request owns the pooled instance, if there was one; a null one means the object is built
    // from the template in CompleteShow.
    m_Loading.Start(m_Resources, ShowDetails{entityId, logicType, group}, entityAssetName, priority,
                    std::move(userData), m_World.GetClock().FrameCount(), group->Spawn(entityAssetName));
}

// Shared end of the three ways a show fails: refused by ShowEntity, failed while loading, or
// failed to instantiate. It takes the group's name rather than the group, since the group may not
// exist.
void EntityManager::FailShow(int entityId, std::type_index logicType, const std::string& assetName,
                             const std::string& groupName, const std::string& error, UserData userData) {
    Log::Error("show entity {} '{}' in group '{}' failed: {}", entityId, assetName, groupName, error);
    auto e = m_Events.Acquire<ShowEntityFailureEventArgs>();
    e->Fill(entityId, logicType, assetName, groupName, error, std::move(userData));
    m_Events.Fire(this, std::move(e));
}

void EntityManager::HideEntity(int entityId, const UserData& userData) {
    // A show still loading has run no hooks for this request, so cancelling it calls no OnHide and
    // raises no event. A pooled instance reserved for it goes back to the group.
    if (auto cancelled = m_Loading.Cancel([&](const auto& pending) { return pending.details.entityId == entityId; })) {
        if (cancelled->pooled)
            cancelled->details.group->Unspawn(std::move(cancelled->pooled));
        return;
    }
    FrameworkEntity* entity = GetEntity(entityId);
    if (!entity) {
        Log::Error("hide entity {}: no such entity is shown or loading", entityId);
        return;
    }
    Hide(*entity, false, userData);
}

void EntityManager::HideEntity(FrameworkEntity& entity, const UserData& userData) { HideEntity(entity.Id(), userData); }

void EntityManager::HideAllLoadingEntities() {
    while (!m_Loading.Empty())
        HideEntity(m_Loading.Last().details.entityId);
}

void EntityManager::HideAllLoadedEntities(const UserData& userData) {
    // Reads the last entity afresh each time, because one Hide can remove several entities: the
    // attached children go too, and a hook may hide others.
    while (!m_Entities.empty())
        Hide(*m_Entities.back(), false, userData);
}

void EntityManager::Hide(FrameworkEntity& entity, bool isShutdown, const UserData& userData) {
    // Each child's Hide detaches it, which shortens this list until the loop ends. If 3 is
    // attached to 2 and 2 to 1, hiding 1 finishes 3 first, then 2, then 1.
    while (!entity.m_Children.empty())
        Hide(*entity.m_Children.back(), isShutdown, userData);
    // DetachEntity finds the child by id, so this has to happen while the entity is still
    // registered. The same goes for OnHide below, whose override can still look the entity up.
    if (entity.m_Parent)
        DetachEntity(entity.Id(), userData);
    entity.Logic().OnHide(isShutdown, userData);

    // If OnHide already hid this entity, the nested call did the rest. TakeShown compares only the
    // address until it finds a match, and the null result leaves before the record is read again.
    std::unique_ptr<FrameworkEntity> instance = TakeShown(entity);
    if (!instance)
        return; // the hide hook hid it already
    EntityGroup& group = entity.Group();
    group.RemoveEntity(entity);
    // Copied for the event before Unspawn, which hands ownership of the record to the pool.
    const int id = entity.Id();
    const std::string assetName = entity.EntityAssetName();
    group.Unspawn(std::move(instance));
    if (isShutdown)
        return;
    auto e = m_Events.Acquire<HideEntityCompleteEventArgs>();
    e->Fill(id, assetName, group, userData);
    m_Events.Fire(this, std::move(e));
}

// Unregisters the entity from the list and both lookups and passes ownership to the caller, or
// returns null when it is not shown. The erase keeps the remaining entities in show order. The
// logic pointer stays on the record, so CompleteShow can reuse it later.
std::unique_ptr<FrameworkEntity> EntityManager::TakeShown(FrameworkEntity& entity) {
    auto it = std::find_if(m_Entities.begin(), m_Entities.end(), [&](const auto& e) { return e.get() == &entity; });
    if (it == m_Entities.end())
        return nullptr;
    std::unique_ptr<FrameworkEntity> taken = std::move(*it);
    m_Entities.erase(it);
    m_ById.erase(taken->Id());
    m_Shown.Remove(taken->m_ShownHandle);
    taken->m_ShownHandle = {};
    return taken;
}

FrameworkEntity* EntityManager::GetEntity(int entityId) const {
    auto found = m_ById.find(entityId);
    return found == m_ById.end() ? nullptr : found->second;
}

bool EntityManager::IsLoadingEntity(int entityId) const {
    return m_Loading.Any([&](const auto& pending) { return pending.details.entityId == entityId; });
}

std::vector<FrameworkEntity*> EntityManager::GetEntities(const std::string& entityAssetName) const {
    std::vector<FrameworkEntity*> found;
    for (const auto& entity : m_Entities)
        if (entity->EntityAssetName() == entityAssetName)
            found.push_back(entity.get());
    return found;
}

// Returns a snapshot, so a caller can hide or show entities without disturbing the list it is
// walking.
std::vector<FrameworkEntity*> EntityManager::GetAllLoadedEntities() const {
    std::vector<FrameworkEntity*> all;
    for (const auto& entity : m_Entities)
        all.push_back(entity.get());
    return all;
}

void EntityManager::AttachEntity(int childEntityId, int parentEntityId, Transform* parentTransform,
                                 const UserData& userData) {
    FrameworkEntity* child = GetEntity(childEntityId);
    FrameworkEntity* parent = GetEntity(parentEntityId);
    if (!child || !parent) {
        // Names the missing entity; when both are missing, the child is the one named.
        Log::Error("attach entity {} to {}: entity {} is not shown", childEntityId, parentEntityId,
                   child ? parentEntityId : childEntityId);
        return;
    }
    // Walks from the new parent up to its topmost ancestor. With 3 attached to 2 and 2 to 1,
    // attaching 1 to 3 visits 3, 2, then 1 and is refused; attaching 1 to itself is caught at the
    // first step. A cycle would make both this walk and the recursion in Hide endless.
    for (const FrameworkEntity* ancestor = parent; ancestor; ancestor = ancestor->m_Parent) {
        if (ancestor == child) {
            Log::Error("attach entity {} to {}: an entity cannot follow itself or its own child", childEntityId,
                       parentEntityId);
            return;
        }
    }
    // Comes after the checks, so a refused attach leaves the existing link in place.
    if (child->m_Parent)
        DetachEntity(childEntityId, userData);
    Transform& target = parentTransform ? *parentTransform : parent->Handle().GetTransform();
    // Both sides are linked before the hooks run, so the hooks already see the new Parent and
    // Children.
    child->m_Parent = parent;
    parent->m_Children.push_back(child);
    child->Logic().OnAttachTo(parent->Logic(), target, userData);
    parent->Logic().OnAttached(child->Logic(), target, userData);
}

void EntityManager::DetachEntity(int childEntityId, const UserData& userData) {
    FrameworkEntity* child = GetEntity(childEntityId);
    if (!child || !child->m_Parent)
        return;
    FrameworkEntity* parent = child->m_Parent;
    // Both links are cut before the hooks, so a hook that detaches the same child again finds no
    // parent and does nothing. The local pointer keeps the former parent for the calls below.
    child->m_Parent = nullptr;
    auto& siblings = parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    child->Logic().OnDetachFrom(parent->Logic(), userData);
    parent->Logic().OnDetached(child->Logic(), userData);
}

void EntityManager::Update(float elapsed, float realElapsed) {
    // An instance reserved by a pending show has already left its pool, so this release cannot
    // destroy it.
    for (const auto& group : m_Groups)
        group->Update(realElapsed);
    // Runs before the id list is built, so an entity completed here gets its first OnUpdate in the
    // same call.
    CompleteReadyShows();
    // By id, as shown when the pass starts: an update hook may hide or show entities. Taken out while in use, in
    // case a hook comes back here.
    std::vector<int> ids = std::move(m_UpdateIds);
    ids.clear();
    for (const auto& entity : m_Entities)
        ids.push_back(entity->Id());
    // Each id is looked up just before its tick. If the list is 1, 2, 3 and the hook of 1 hides 3,
    // then 3 is no longer found and is skipped.
    for (int id : ids)
        if (FrameworkEntity* entity = GetEntity(id))
            entity->Logic().OnUpdate(elapsed, realElapsed);
    m_UpdateIds = std::move(ids);
}

void EntityManager::CompleteReadyShows() {
    for (const auto& pending : m_Loading.TakeReady(m_World.GetClock().FrameCount())) {
        if (pending->state == PendingShows::Request::State::Failed)
            FailShow(pending->details.entityId, pending->details.logicType.Type(), pending->assetName,
                     pending->details.group->Name(), pending->error, std::move(pending->userData));
        else
            CompleteShow(*pending);
    }
}

void EntityManager::CompleteShow(PendingShows::Request& pending) {
    const ShowDetails& details = pending.details;
    EntityGroup& group = *details.group;
    std::unique_ptr<FrameworkEntity> instance = std::move(pending.pooled);
    // Nothing was pooled for this request, so a new object is made under the group's holder, with
    // a fresh record that has no logic yet.
    if (!instance) {
        auto object = pending.objectTemplate->Instantiate(m_World, &group.Holder());
        if (!object)
            return FailShow(details.entityId, details.logicType.Type(), pending.assetName, group.Name(),
                            object.ErrorMessage(), std::move(pending.userData));
        instance.reset(new FrameworkEntity(group, **object));
    }
    GameObject& handle = instance->Handle();
    const std::type_index type = details.logicType.Type();
    EntityLogic* logic = instance->m_Logic;
    // Decides between OnRecycle and OnInit below. A pooled instance last shown with a Door logic
    // is reused when Door is asked for again; asked for with Lamp, it loses the Door logic and
    // gets a Lamp one, which starts with OnInit.
    const bool reused = logic && std::type_index(typeid(*logic)) == type;
    if (!reused) {
        if (logic) {
            // A pooled instance shown with another logic class: the old logic goes.
            logic->m_Entity = nullptr;
            logic->SetEnabled(false);
            m_World.Destroy(*logic);
        }
        // A logic of this type that is already on the object is adopted before the factory is
        // asked. The old logic removed above cannot match, as its type differs.
        logic = FindLogicOfType(handle, type);
        if (!logic) {
            std::unique_ptr<EntityLogic> created = details.logicType.Create();
            HH_ASSERT(created, "an entity logic factory built no object of its declared type");
            const EntityLogic& made = *created; // a plain reference: typeid of a call would warn
            // The type must be exact, as a subclass would fail the reuse test on the instance's
            // next show and be replaced each time.
            HH_ASSERT(std::type_index(typeid(made)) == type,
                      "an entity logic factory built no object of its declared type");
            logic = &static_cast<EntityLogic&>(handle.Attach(std::move(created)));
        }
    }
    // The record and its registration are completed before any hook, so Entity(), ShownHandle()
    // and lookups by id work from OnInit onwards.
    instance->m_Id = details.entityId;
    instance->m_AssetName = pending.assetName;
    instance->m_Logic = logic;
    logic->m_Entity = instance.get();
    // Taken before the move empties the pointer; the record itself stays at its address, because
    // the list stores pointers.
    FrameworkEntity& entity = *instance;
    m_Entities.push_back(std::move(instance));
    m_ById[entity.Id()] = &entity;
    entity.m_ShownHandle = m_Shown.Add(entity);
    group.AddEntity(entity);

    if (reused)
        logic->OnRecycle();
    else
        logic->OnInit(pending.userData);
    // Runs for new and reused logics alike. OnRecycle receives no user data, so a reused logic
    // first sees this show's data here.
    logic->OnShow(pending.userData);

    auto e = m_Events.Acquire<ShowEntitySuccessEventArgs>();
    // The user data is moved only now, after the hooks have read it.
    e->Fill(entity, type, pending.duration, std::move(pending.userData));
    m_Events.Fire(this, std::move(e));
}

} // namespace hh::fw
