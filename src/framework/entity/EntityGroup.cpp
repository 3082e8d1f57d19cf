/*
 * Tracks shown entities by plain pointer and owns the hidden ones in a pool. Unspawn appends an
 * instance stamped with the group's own clock, Spawn takes one back by asset name, and Update
 * advances the clock and runs Release once per interval.
 */
#include "framework/entity/EntityGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/entity/EntityLogic.h"

namespace hh::fw {

EntityGroup::EntityGroup(std::string name, float autoReleaseInterval, int capacity, float expireTime, int priority,
                         GameObject& holder)
    : m_Name(std::move(name)), m_AutoReleaseInterval(autoReleaseInterval), m_Capacity(capacity),
      m_ExpireTime(expireTime), m_Priority(priority), m_Holder(&holder) {}

EntityGroup::~EntityGroup() {
    for (PooledInstance& pooled : m_Pool)
        Destroy(*pooled.entity);
}

void EntityGroup::AddEntity(FrameworkEntity& entity) { m_Entities.push_back(&entity); }

void EntityGroup::RemoveEntity(FrameworkEntity& entity) {
    m_Entities.erase(std::remove(m_Entities.begin(), m_Entities.end(), &entity), m_Entities.end());
}

std::unique_ptr<FrameworkEntity> EntityGroup::Spawn(const std::string& assetName) {
    for (auto it = m_Pool.rbegin(); it != m_Pool.rend(); ++it) {
        if (it->entity->EntityAssetName() != assetName)
            continue;
        std::unique_ptr<FrameworkEntity> instance = std::move(it->entity);
        // Converts the reverse iterator to the forward iterator of the same element; `it.base()`
        // alone would point one past it.
        m_Pool.erase(std::next(it).base());
        return instance;
    }
    return nullptr;
}

void EntityGroup::Unspawn(std::unique_ptr<FrameworkEntity> instance) {
    GameObject& handle = instance->Handle();
    handle.GetTransform().SetParent(&m_Holder->GetTransform(), false);
    handle.SetActive(false);
    // Appending with the current time keeps the pool oldest first, the order Spawn and Release
    // rely on.
    m_Pool.push_back(PooledInstance{std::move(instance), m_Time});
}

void EntityGroup::Update(float realElapsed) {
    m_Time += realElapsed;
    m_SinceRelease += realElapsed;
    if (m_SinceRelease < m_AutoReleaseInterval)
        return;
    m_SinceRelease = 0.0f;
    Release();
}

void EntityGroup::Release() {
    // With capacity 10, 8 shown and 5 pooled, the excess is 3. Shown entities count but are not
    // destroyed here.
    int overCapacity = std::max(0, EntityCount() + InstanceCount() - m_Capacity);
    const double expiredBefore = m_Time - static_cast<double>(m_ExpireTime);
    // The pool is oldest first, so the excess goes oldest first too.
    std::vector<PooledInstance> kept;
    for (PooledInstance& pooled : m_Pool) {
        // An expired instance also uses up excess: with an excess of 3 and the two oldest expired,
        // three go, not five. One idle for exactly the expire time goes too.
        if (overCapacity == 0 && pooled.lastUseTime > expiredBefore) {
            kept.push_back(std::move(pooled));
            continue;
        }
        overCapacity = std::max(0, overCapacity - 1);
        Destroy(*pooled.entity);
    }
    m_Pool = std::move(kept);
}

void EntityGroup::Destroy(FrameworkEntity& instance) {
    // The record is freed soon after this call, so the logic must not keep pointing at it.
    if (instance.m_Logic)
        instance.m_Logic->m_Entity = nullptr;
    GameObject& handle = instance.Handle();
    handle.GetWorld().Destroy(handle);
}

} // namespace hh::fw
