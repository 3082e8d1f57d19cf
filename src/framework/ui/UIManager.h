#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/InstanceRequests.h"
#include "framework/Object.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIGroupHelper.h"

namespace hh {
class GameObject;
class World;
} // namespace hh

namespace hh::fw {

class EventPool;
class ResourceManager;

/// Opens forms from object templates into groups, asynchronously: an open completes on a later frame's Update (from
/// the pool of closed instances or after the asset loaded) and raises OpenUIFormSuccess or OpenUIFormFailure
/// through the event pool; a close raises CloseUIFormComplete and keeps the instance for the next open of that
/// asset. Forms live under "UI Form Instances/<group>" in the world. The manager must go before the world, event
/// pool and resource manager it was given.
class UIManager : public Object {
public:
    /// Adds the group's helper (usually a behaviour) to the group's object and returns it.
    using UIGroupHelperFactory = std::function<IUIGroupHelper&(GameObject& groupObject)>;

    UIManager(World& world, EventPool& events, ResourceManager& resources);
    /// Closes every form (OnClose with isShutdown, no events) and destroys the form objects.
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    /// False, changing nothing, when a group of that name exists. Without a helper factory the group's helper
    /// does nothing.
    bool AddUIGroup(const std::string& name, int depth = 0, const UIGroupHelperFactory& helper = {});
    bool HasUIGroup(const std::string& name) const;
    UIGroup* GetUIGroup(const std::string& name) const;
    /// In the order they were added.
    std::vector<UIGroup*> GetAllUIGroups() const;

    /// Starts opening a form and returns its serial id (1, 2, ...); userData reaches OnInit, OnOpen and the events.
    /// An unknown group or an empty asset name is reported (error log and failure event), not opened.
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData userData = {});

    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& uiFormAssetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    /// The open form with that serial id, or null.
    UIForm* GetUIForm(int serialId) const;
    /// The first open form of that asset (groups in order, top first), or null.
    UIForm* GetUIForm(const std::string& uiFormAssetName) const;
    std::vector<UIForm*> GetUIForms(const std::string& uiFormAssetName) const;
    /// Groups in order, each top first.
    std::vector<UIForm*> GetAllLoadedUIForms() const;

    /// Closes an open form or cancels a loading one, whose open then never completes. An unknown serial id is
    /// logged as an error.
    void CloseUIForm(int serialId, const UserData& userData = {});
    void CloseUIForm(UIForm& form, const UserData& userData = {});
    void CloseAllLoadedUIForms(const UserData& userData = {});
    void CloseAllLoadingUIForms();

    /// Moves an open form to the top of its group, refreshes the group, then runs OnRefocus.
    void RefocusUIForm(UIForm& form, const UserData& userData = {});

    /// Completes the opens that are ready, then ticks every open form that is not paused.
    void Update(float elapsed, float realElapsed);

private:
    struct OpenDetails {
        int serialId;
        UIGroup* group;
        bool pauseCoveredUIForm;
    };
    using PendingOpens = InstanceRequests<UIForm, OpenDetails>;

    void FailOpen(int serialId, const std::string& assetName, const std::string& groupName, bool pauseCoveredUIForm,
                  const std::string& error, UserData userData);
    void CompleteReadyOpens();
    void CompleteOpen(PendingOpens::Request& pending);
    void Close(UIForm& form, bool isShutdown, const UserData& userData);
    /// Back into the pool of closed instances, deactivated.
    void Unspawn(std::unique_ptr<UIForm> instance);
    /// The most recently closed instance of the asset, taken out of the pool, or null.
    std::unique_ptr<UIForm> Spawn(const std::string& assetName);

    World& m_World;
    EventPool& m_Events;
    ResourceManager& m_Resources;
    GameObject* m_InstanceRoot;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<std::unique_ptr<UIForm>> m_Forms;         ///< open, in open order
    std::vector<std::unique_ptr<UIForm>> m_Pool;          ///< closed, oldest first
    PendingOpens m_Loading;
    int m_Serial = 0;
};

} // namespace hh::fw
