/*
 * Event record that tells listeners which entity was hidden, by id and asset name, since the
 * instance is already back with its group. Fill loads it before it is fired, and Clear returns it
 * to the empty state.
 */
#pragma once
#include <string>

#include "engine/core/Assert.h"
#include "framework/GameEventArgs.h"

namespace hh::fw {

class EntityGroup;

/// An entity was hidden; its instance went back to the group's pool.
class HideEntityCompleteEventArgs : public EventArgsOf<HideEntityCompleteEventArgs> {
public:
    void Fill(int entityId, std::string assetName, EntityGroup& group, fw::UserData userData) {
        m_EntityId = entityId;
        m_EntityAssetName = std::move(assetName);
        // Not owned: the group must outlive the record's use.
        m_EntityGroup = &group;
        m_UserData = std::move(userData);
    }

    int EntityId() const { return m_EntityId; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    fw::EntityGroup& EntityGroup() const {
        // Null before Fill and after Clear, so reading the group is valid only in between.
        HH_ASSERT(m_EntityGroup != nullptr, "an empty hide-entity record");
        return *m_EntityGroup;
    }
    const fw::UserData& UserData() const { return m_UserData; }

    void Clear() override {
        m_EntityId = 0;
        m_EntityAssetName.clear();
        m_EntityGroup = nullptr;
        m_UserData.reset();
    }

private:
    int m_EntityId = 0;
    std::string m_EntityAssetName;
    fw::EntityGroup* m_EntityGroup = nullptr;
    fw::UserData m_UserData;
};

} // namespace hh::fw
