#pragma once
#include <climits>
#include <string>

#include "engine/core/Assert.h"
#include "framework/Object.h"

namespace hh {
class GameObject;
}

namespace hh::fw {

class UIFormLogic;
class UIGroup;
class UIManager;

/// An open form: its serial id, asset, group, instance object and logic. The record belongs to the instance and is
/// pooled with it, so a closed instance opened again keeps its record under a new serial id.
class UIForm : public Object {
public:
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    UIGroup& Group() const {
        HH_ASSERT(m_Group != nullptr, "a form outside any group");
        return *m_Group;
    }
    /// The instance object.
    GameObject& Handle() const { return *m_Handle; }
    UIFormLogic& Logic() const { return *m_Logic; }
    /// Place in the group, 0 at the bottom.
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    /// Whether the forms below this one are paused while it is open.
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    friend class UIGroup;
    friend class UIManager;

    static constexpr int kNoDepth = INT_MIN;

    UIForm(GameObject& handle, UIFormLogic& logic) : m_Handle(&handle), m_Logic(&logic) {}

    int m_SerialId = 0;
    std::string m_AssetName;
    UIGroup* m_Group = nullptr;
    GameObject* m_Handle;
    UIFormLogic* m_Logic;
    int m_DepthInUIGroup = 0;
    int m_NotifiedGroupDepth = kNoDepth; ///< what OnDepthChanged last told the logic
    int m_NotifiedDepth = kNoDepth;
    bool m_PauseCoveredUIForm = false;
};

} // namespace hh::fw
