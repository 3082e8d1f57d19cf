/*
 * Carries the details of a finished close: the UI manager calls Fill and fires the record, readers
 * use the accessors, and Clear puts the fields back to their starting values.
 */
#pragma once
#include <string>

#include "engine/core/Assert.h"
#include "framework/GameEventArgs.h"

namespace hh::fw {

class UIGroup;

/// A form was closed; its instance went back to the pool.
class CloseUIFormCompleteEventArgs : public EventArgsOf<CloseUIFormCompleteEventArgs> {
public:
    void Fill(int serialId, std::string assetName, UIGroup& group, fw::UserData userData) {
        m_SerialId = serialId;
        m_UIFormAssetName = std::move(assetName);
        // Not owned: the pointer is good only while the group lives.
        m_UIGroup = &group;
        m_UserData = std::move(userData);
    }

    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    fw::UIGroup& UIGroup() const {
        HH_ASSERT(m_UIGroup != nullptr, "an empty close-form record");
        return *m_UIGroup;
    }
    const fw::UserData& UserData() const { return m_UserData; }

    void Clear() override {
        m_SerialId = 0;
        m_UIFormAssetName.clear();
        m_UIGroup = nullptr;
        m_UserData.reset();
    }

private:
    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    // The fw:: prefix is needed because the accessor of the same name hides the class in this
    // scope.
    fw::UIGroup* m_UIGroup = nullptr;
    fw::UserData m_UserData;
};

} // namespace hh::fw
