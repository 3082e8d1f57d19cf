/*
 * Opens, closes, pools and updates UI forms across named groups. OpenUIForm only queues a request;
 * Update later takes the ready ones and either builds or reuses an instance or reports a failure.
 * An open form is owned by m_Forms while its group holds a plain pointer to it, and closing moves
 * the ownership to m_Pool, from where Spawn hands it to a later open of the same asset. Hooks may
 * call back into the manager, so the lists are updated before the hooks that depend on them run.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIFormLogic.h"

namespace hh::fw {

UIManager::UIManager(World& world, EventPool& events, ResourceManager& resources)
    : m_World(world), m_Events(events), m_Resources(resources),
      m_InstanceRoot(&world.CreateObject("UI Form Instances")) {}

UIManager::~UIManager() {
    // Pending opens go first, then open forms are closed into the pool, then the pool is emptied.
    // Groups must outlast the closing, because Close refreshes the form's group.
    m_Loading.Clear();
    while (!m_Forms.empty())
        Close(*m_Forms.back(), true, {});
    for (const auto& form : m_Pool) {
        // The logic component outlives the form record, so its back pointer is cut before the pool
        // is cleared.
        form->Logic().m_UIForm = nullptr; // its object goes at the end of the frame
        m_World.Destroy(form->Handle());
    }
    m_Pool.clear();
    m_Groups.clear();
    m_World.Destroy(*m_InstanceRoot);
}

bool UIManager::AddUIGroup(const std::string& name, int depth, const UIGroupHelperFactory& helper) {
    if (HasUIGroup(name))
        return false;
    GameObject& holder = m_World.CreateObject(name, m_InstanceRoot);
    // The factory receives the new holder object, so it can attach its helper there; without a
    // factory the group falls back to its default helper.
    IUIGroupHelper* groupHelper = helper ? &helper(holder) : nullptr;
    m_Groups.push_back(std::unique_ptr<UIGroup>(new UIGroup(name, depth, holder, groupHelper)));
    return true;
}

bool UIManager::HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }

UIGroup* UIManager::GetUIGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> groups;
    for (const auto& group : m_Groups)
        groups.push_back(group.get());
    return groups;
}

// Returns a serial id even when the request is refused; the failure itself is reported through the
// event, under that same id.
int UIManager::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                          bool pauseCoveredUIForm, UserData userData) {
    const int serialId = ++m_Serial;
    auto fail = [&](const std::string& error) {
        FailOpen(serialId, uiFormAssetName, uiGroupName, pauseCoveredUIForm, error, std::move(userData));
        return serialId;
    };
    if (uiFormAssetName.empty())
        return fail("the UI form asset name is empty");
    UIGroup* group = GetUIGroup(uiGroupName);
    if (!group)
        return fail(fmt::format("UI group '{}' does not exist", uiGroupName));

    // Spawn takes a pooled instance out of the pool now, not when loading ends, so two pending
    // opens of one asset cannot claim the same instance. Null means a new one must be built from
    // the template.
    m_Loading.Start(m_Resources, OpenDetails{serialId, group, pauseCoveredUIForm}, uiFormAssetName, priority,
                    std::move(userData), m_World.GetClock().FrameCount(), Spawn(uiFormAssetName));
    return serialId;
}

void UIManager::FailOpen(int serialId, const std::string& assetName, const std::string& groupName,
                         bool pauseCoveredUIForm, const std::string& error, UserData userData) {
    Log::Error("open UI form {} '{}' in group '{}' failed: {}", serialId, assetName, groupName, error);
    auto e = m_Events.Acquire<OpenUIFormFailureEventArgs>();
    e->Fill(serialId, assetName, groupName, pauseCoveredUIForm, error, std::move(userData));
    m_Events.Fire(this, std::move(e));
}

bool UIManager::IsLoadingUIForm(int serialId) const {
    return m_Loading.Any([&](const auto& pending) { return pending.details.serialId == serialId; });
}

bool UIManager::IsLoadingUIForm(const std::string& uiFormAssetName) const {
    return m_Loading.Any([&](const auto& pending) { return pending.assetName == uiFormAssetName; });
}

UIForm* UIManager::GetUIForm(int serialId) const {
    for (const auto& form : m_Forms)
        if (form->SerialId() == serialId)
            return form.get();
    return nullptr;
}

// Groups are searched in the order they were added, so the result is the topmost match in the
// first group that has one, not necessarily the highest on screen.
UIForm* UIManager::GetUIForm(const std::string& uiFormAssetName) const {
    for (const auto& group : m_Groups)
        if (UIForm* form = group->GetUIForm(uiFormAssetName))
            return form;
    return nullptr;
}

std::vector<UIForm*> UIManager::GetUIForms(const std::string& uiFormAssetName) const {
    std::vector<UIForm*> found;
    for (const auto& group : m_Groups)
        for (UIForm* form : group->GetUIForms(uiFormAssetName))
            found.push_back(form);
    return found;
}

std::vector<UIForm*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIForm*> all;
    for (const auto& group : m_Groups)
        for (UIForm* form : group->GetAllUIForms())
            all.push_back(form);
    return all;
}

void UIManager::CloseUIForm(int serialId, const UserData& userData) {
    // An open still in progress is simply dropped: no hook runs and no close event is fired. A
    // pooled instance reserved for it goes back to the pool.
    if (auto cancelled = m_Loading.Cancel([&](const auto& pending) { return pending.details.serialId == serialId; })) {
        if (cancelled->pooled)
            Unspawn(std::move(cancelled->pooled));
        return;
    }
    UIForm* form = GetUIForm(serialId);
    if (!form) {
        Log::Error("close UI form {}: no such form is open or loading", serialId);
        return;
    }
    Close(*form, false, userData);
}

void UIManager::CloseUIForm(UIForm& form, const UserData& userData) { CloseUIForm(form.SerialId(), userData); }

void UIManager::CloseAllLoadedUIForms(const UserData& userData) {
    // Takes the last form afresh each time, since a close hook may close others and invalidate an
    // iterator. The loop ends because a hook's new open is only queued here and joins m_Forms in a
    // later Update.
    while (!m_Forms.empty())
        Close(*m_Forms.back(), false, userData);
}

void UIManager::CloseAllLoadingUIForms() {
    while (!m_Loading.Empty())
        CloseUIForm(m_Loading.Last().details.serialId);
}

// Runs in a fixed order: out of m_Forms, out of the group (cover and pause hooks), OnClose,
// refresh of the remaining forms, then into the pool. At shutdown the close event is left out.
void UIManager::Close(UIForm& form, bool isShutdown, const UserData& userData) {
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const auto& f) { return f.get() == &form; });
    if (it == m_Forms.end())
        return; // a hook closed it already
    // The local pointer keeps the form alive through its hooks, while its absence from m_Forms
    // makes a nested Close of the same form return early.
    std::unique_ptr<UIForm> instance = std::move(*it);
    m_Forms.erase(it);
    UIGroup& group = form.Group();
    group.RemoveUIForm(form);
    form.Logic().OnClose(isShutdown, userData);
    group.Refresh();
    // Copied before the record enters the pool, where a later open overwrites both values.
    const int serialId = form.SerialId();
    const std::string assetName = form.UIFormAssetName();
    Unspawn(std::move(instance));
    if (isShutdown)
        return;
    auto e = m_Events.Acquire<CloseUIFormCompleteEventArgs>();
    e->Fill(serialId, assetName, group, userData);
    m_Events.Fire(this, std::move(e));
}

void UIManager::Unspawn(std::unique_ptr<UIForm> instance) {
    instance->Handle().SetActive(false);
    m_Pool.push_back(std::move(instance));
}

std::unique_ptr<UIForm> UIManager::Spawn(const std::string& assetName) {
    // Searches from the back, so the most recently closed instance of the asset is reused first.
    for (auto it = m_Pool.rbegin(); it != m_Pool.rend(); ++it) {
        if ((*it)->UIFormAssetName() != assetName)
            continue;
        std::unique_ptr<UIForm> instance = std::move(*it);
        // A reverse iterator's base lies one element further on, hence the step: for the last of
        // three entries, base() is index 3 and std::next(it).base() is index 2, the one to erase.
        m_Pool.erase(std::next(it).base());
        return instance;
    }
    return nullptr;
}

void UIManager::RefocusUIForm(UIForm& form, const UserData& userData) {
    // Compares addresses because a closed form keeps its old serial id in the pool; the id alone
    // does not show that this record is open.
    if (GetUIForm(form.SerialId()) != &form) {
        Log::Error("refocus UI form {} '{}': it is not open", form.SerialId(), form.UIFormAssetName());
        return;
    }
    UIGroup& group = form.Group();
    group.RefocusUIForm(form);
    // Refreshed before OnRefocus, so the hook sees the form's new depth and state.
    group.Refresh();
    form.Logic().OnRefocus(userData);
}

void UIManager::Update(float elapsed, float realElapsed) {
    // Done before the groups update, so a form opened here gets its first OnUpdate in the same
    // call unless it is paused.
    CompleteReadyOpens();
    for (const auto& group : m_Groups)
        group->Update(elapsed, realElapsed);
}

void UIManager::CompleteReadyOpens() {
    for (const auto& pending : m_Loading.TakeReady(m_World.GetClock().FrameCount())) {
        const OpenDetails& details = pending->details;
        if (pending->state == PendingOpens::Request::State::Failed)
            FailOpen(details.serialId, pending->assetName, details.group->Name(), details.pauseCoveredUIForm,
                     pending->error, std::move(pending->userData));
        else
            CompleteOpen(*pending);
    }
}

void UIManager::CompleteOpen(PendingOpens::Request& pending) {
    const OpenDetails& details = pending.details;
    UIGroup& group = *details.group;
    std::unique_ptr<UIForm> instance = std::move(pending.pooled);
    const bool reused = instance != nullptr;
    if (reused) {
        // The pooled object may have been closed in another group, so it is moved under this
        // group's holder.
        instance->Handle().GetTransform().SetParent(&group.Holder().GetTransform(), false);
    } else {
        auto object = pending.objectTemplate->Instantiate(m_World, &group.Holder());
        if (!object)
            return FailOpen(details.serialId, pending.assetName, group.Name(), details.pauseCoveredUIForm,
                            object.ErrorMessage(), std::move(pending.userData));
        GameObject& handle = **object;
        auto* logic = handle.GetComponent<UIFormLogic>();
        if (!logic) {
            // The object already exists in the world at this point, so it has to be destroyed
            // before the failure is reported.
            m_World.Destroy(handle);
            return FailOpen(details.serialId, pending.assetName, group.Name(), details.pauseCoveredUIForm,
                            fmt::format("UI form '{}' has no form logic component on its root object '{}'",
                                        pending.assetName, handle.Name()),
                            std::move(pending.userData));
        }
        instance.reset(new UIForm(handle, *logic));
        // Linked before any hook runs, because UIForm() asserts on a null pointer.
        logic->m_UIForm = instance.get();
    }
    instance->m_SerialId = details.serialId;
    instance->m_AssetName = pending.assetName;
    instance->m_Group = &group;
    instance->m_PauseCoveredUIForm = details.pauseCoveredUIForm;
    instance->m_DepthInUIGroup = 0;
    // Forgets the depths told during the previous use. Otherwise a form reopened at the same group
    // depth and place would get no OnDepthChanged.
    instance->m_NotifiedGroupDepth = UIForm::kNoDepth;
    instance->m_NotifiedDepth = UIForm::kNoDepth;
    UIForm& form = *instance;
    UIFormLogic& logic = form.Logic();
    // Registered before the hooks, so OnInit, OnRecycle and OnOpen can already find the form by
    // its serial id.
    m_Forms.push_back(std::move(instance));

    if (reused)
        logic.OnRecycle();
    else
        logic.OnInit(pending.userData);
    // Added before OnOpen but refreshed after it, so the form is open before it hears about its
    // place. On top of an unpaused group a new form gets OnInit, OnOpen, OnDepthChanged, OnResume,
    // OnReveal; forms below are covered or paused after that.
    group.AddUIForm(form);
    logic.OnOpen(pending.userData);
    group.Refresh();

    auto e = m_Events.Acquire<OpenUIFormSuccessEventArgs>();
    // The user data is moved only now, since the hooks above still read it.
    e->Fill(form, pending.duration, std::move(pending.userData));
    m_Events.Fire(this, std::move(e));
}

} // namespace hh::fw
