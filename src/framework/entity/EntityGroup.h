#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/entity/FrameworkEntity.h"

namespace hh {
class GameObject;
class World;
} // namespace hh

namespace hh::fw {

/// A named set of entities with a pool of hidden instances. Hidden instances wait, deactivated, under the group's
/// holder object for the next show of the same asset; every auto-release interval the pool destroys instances idle
/// longer than the expire time and the oldest ones beyond the capacity (shown entities count towards it).
class EntityGroup {
public:
    ~EntityGroup();
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    /// Seconds (real time) between two releases of idle instances.
    float InstanceAutoReleaseInterval() const { return m_AutoReleaseInterval; }
    /// Instances (shown and pooled) kept beyond a release.
    int InstanceCapacity() const { return m_Capacity; }
    /// Seconds a pooled instance may stay idle before a release destroys it.
    float InstanceExpireTime() const { return m_ExpireTime; }
    int InstancePriority() const { return m_Priority; }

    /// Shown entities of the group.
    int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    const std::vector<FrameworkEntity*>& GetAllEntities() const { return m_Entities; }
    /// Hidden instances waiting in the pool.
    int InstanceCount() const { return static_cast<int>(m_Pool.size()); }
    /// The object the group's instances live under ("Entity Instances/<name>").
    GameObject& Holder() const { return *m_Holder; }

private:
    friend class EntityManager;

    struct PooledInstance {
        std::unique_ptr<FrameworkEntity> entity;
        double lastUseTime;
    };

    EntityGroup(std::string name, float autoReleaseInterval, int capacity, float expireTime, int priority,
                GameObject& holder);

    void AddEntity(FrameworkEntity& entity);
    void RemoveEntity(FrameworkEntity& entity);
    /// The most recently pooled instance of the asset, taken out of the pool, or null.
    std::unique_ptr<FrameworkEntity> Spawn(const std::string& assetName);
    /// Back into the pool: deactivated under the holder.
    void Unspawn(std::unique_ptr<FrameworkEntity> instance);
    /// Advances the group's clock and releases idle instances when the interval has passed.
    void Update(float realElapsed);
    void Release();
    /// Destroys the instance object; the record dies with the caller's pointer.
    static void Destroy(FrameworkEntity& instance);

    std::string m_Name;
    float m_AutoReleaseInterval;
    int m_Capacity;
    float m_ExpireTime;
    int m_Priority;
    GameObject* m_Holder;
    std::vector<FrameworkEntity*> m_Entities;
    std::vector<PooledInstance> m_Pool; ///< oldest first
    double m_Time = 0.0;
    float m_SinceRelease = 0.0f;
};

} // namespace hh::fw
