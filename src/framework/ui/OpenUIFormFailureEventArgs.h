/*
 * Carries the details of a failed open, filled by the UI manager both for requests it refuses at
 * once and for those that fail later. The serial id is the one OpenUIForm returned, which lets a
 * reader match the failure to its request.
 */
#pragma once
#include <string>

#include "framework/GameEventArgs.h"

namespace hh::fw {

/// A form could not be opened: its asset failed to load or build, it has no form logic, or the request was wrong.
class OpenUIFormFailureEventArgs : public EventArgsOf<OpenUIFormFailureEventArgs> {
public:
    void Fill(int serialId, std::string assetName, std::string groupName, bool pauseCoveredUIForm,
              std::string errorMessage, fw::UserData userData) {
        m_SerialId = serialId;
        m_UIFormAssetName = std::move(assetName);
        // The group travels as text, not as a pointer, since a request may name a group that does
        // not exist.
        m_UIGroupName = std::move(groupName);
        m_PauseCoveredUIForm = pauseCoveredUIForm;
        m_ErrorMessage = std::move(errorMessage);
        m_UserData = std::move(userData);
    }

    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    const fw::UserData& UserData() const { return m_UserData; }

    // Restores the initial values of the fields and lets go of the user data.
    void Clear() override {
        m_SerialId = 0;
        m_UIFormAssetName.clear();
        m_UIGroupName.clear();
        m_PauseCoveredUIForm = false;
        m_ErrorMessage.clear();
        m_UserData.reset();
    }

private:
    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    std::string m_UIGroupName;
    bool m_PauseCoveredUIForm = false;
    std::string m_ErrorMessage;
    fw::UserData m_UserData;
};

} // namespace hh::fw
