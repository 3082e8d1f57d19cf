#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/InstanceRequests.h"
#include "framework/Object.h"
#include "framework/entity/FrameworkEntity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogicType.h"

namespace hh {
class GameObject;
class Transform;
class World;
} // namespace hh

namespace hh::fw {

class EventPool;
class ResourceManager;

/// Shows entities from object templates into groups, asynchronously: a show completes on a later frame's Update
/// (from the group's pool or after the asset loaded) and raises ShowEntitySuccess or ShowEntityFailure through the
/// event pool; a hide raises HideEntityComplete. Instances live under "Entity Instances/<group>" in the world.
/// The manager must go before the world, event pool and resource manager it was given.
class EntityManager : public Object {
public:
    EntityManager(World& world, EventPool& events, ResourceManager& resources);
    /// Hides every entity (OnHide with isShutdown, no events) and destroys the instance objects.
    ~EntityManager() override;
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    /// False, changing nothing, when a group of that name exists.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int instancePriority);
    bool HasEntityGroup(const std::string& name) const;
    EntityGroup* GetEntityGroup(const std::string& name) const;
    /// In the order they were added.
    std::vector<EntityGroup*> GetAllEntityGroups() const;

    /// Starts showing an entity; userData reaches OnInit, OnShow and the events. An id already shown or loading,
    /// an unknown group or an empty asset name is reported (error log and failure event), not shown.
    void ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority, UserData userData = {});
    template <class T>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority, UserData userData = {}) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), entityAssetName, entityGroupName, priority,
                   std::move(userData));
    }

    /// Hides a shown entity (its attached children first) or cancels a loading one, whose show then never
    /// completes. An unknown id is logged as an error.
    void HideEntity(int entityId, const UserData& userData = {});
    void HideEntity(FrameworkEntity& entity, const UserData& userData = {});
    void HideAllLoadingEntities();
    void HideAllLoadedEntities(const UserData& userData = {});

    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    /// The shown entity with that id, or null.
    FrameworkEntity* GetEntity(int entityId) const;
    /// The shown entity the handle names, or null once that show ended.
    FrameworkEntity* GetEntity(EntityHandle handle) const { return m_Shown.Find(handle); }
    /// The logic of the shown entity the handle names when it is a T, else null.
    template <class T>
    T* GetLogic(EntityHandle handle) const {
        FrameworkEntity* entity = GetEntity(handle);
        return entity ? dynamic_cast<T*>(&entity->Logic()) : nullptr;
    }
    bool IsLoadingEntity(int entityId) const;
    /// Shown entities of that asset.
    std::vector<FrameworkEntity*> GetEntities(const std::string& entityAssetName) const;
    /// Shown entities in the order they were shown.
    std::vector<FrameworkEntity*> GetAllLoadedEntities() const;
    int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    int LoadingEntityCount() const { return static_cast<int>(m_Loading.Count()); }

    /// The child's object follows parentTransform (the parent's own transform when null); a child attached
    /// elsewhere is detached first. Runs the child's OnAttachTo, then the parent's OnAttached.
    void AttachEntity(int childEntityId, int parentEntityId, Transform* parentTransform = nullptr,
                      const UserData& userData = {});
    /// Runs the child's OnDetachFrom, then the parent's OnDetached; nothing when the child is not attached.
    void DetachEntity(int childEntityId, const UserData& userData = {});

    /// Releases idle pooled instances, completes the shows that are ready, then ticks every shown entity.
    void Update(float elapsed, float realElapsed);

private:
    struct ShowDetails {
        int entityId;
        EntityLogicType logicType;
        EntityGroup* group;
    };
    using PendingShows = InstanceRequests<FrameworkEntity, ShowDetails>;

    void FailShow(int entityId, std::type_index logicType, const std::string& assetName,
                  const std::string& groupName, const std::string& error, UserData userData);
    void CompleteReadyShows();
    void CompleteShow(PendingShows::Request& pending);
    void Hide(FrameworkEntity& entity, bool isShutdown, const UserData& userData);
    std::unique_ptr<FrameworkEntity> TakeShown(FrameworkEntity& entity);

    World& m_World;
    EventPool& m_Events;
    ResourceManager& m_Resources;
    GameObject* m_InstanceRoot;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::vector<std::unique_ptr<FrameworkEntity>> m_Entities; ///< shown, in show order
    std::unordered_map<int, FrameworkEntity*> m_ById;         ///< the shown ones again, by id
    SlotTable<FrameworkEntity> m_Shown;                       ///< and by handle
    std::vector<int> m_UpdateIds;                             ///< Update's list, kept for its capacity
    PendingShows m_Loading;
};

} // namespace hh::fw
