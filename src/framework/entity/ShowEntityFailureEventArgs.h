/*
 * Event record for a show that ended without an entity, so it describes the request by id, logic
 * type and names instead of pointing to an object. Fill loads it before it is fired, and Clear
 * puts every field back to its initial value.
 */
#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/GameEventArgs.h"

namespace hh::fw {

/// An entity could not be shown: its asset failed to load or build, or the request itself was wrong.
class ShowEntityFailureEventArgs : public EventArgsOf<ShowEntityFailureEventArgs> {
public:
    void Fill(int entityId, std::type_index logicType, std::string assetName, std::string groupName,
              std::string errorMessage, fw::UserData userData) {
        m_EntityId = entityId;
        m_LogicType = logicType;
        m_EntityAssetName = std::move(assetName);
        // Kept as a name, not a pointer, because an unknown group is itself one of the reported
        // failures.
        m_EntityGroupName = std::move(groupName);
        m_ErrorMessage = std::move(errorMessage);
        m_UserData = std::move(userData);
    }

    int EntityId() const { return m_EntityId; }
    std::type_index LogicType() const { return m_LogicType; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    const std::string& EntityGroupName() const { return m_EntityGroupName; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    const fw::UserData& UserData() const { return m_UserData; }

    void Clear() override {
        m_EntityId = 0;
        // type_index has no empty state, so typeid(void) marks a record without a logic type.
        m_LogicType = typeid(void);
        m_EntityAssetName.clear();
        m_EntityGroupName.clear();
        m_ErrorMessage.clear();
        m_UserData.reset();
    }

private:
    int m_EntityId = 0;
    std::type_index m_LogicType = typeid(void);
    std::string m_EntityAssetName;
    std::string m_EntityGroupName;
    std::string m_ErrorMessage;
    fw::UserData m_UserData;
};

} // namespace hh::fw
