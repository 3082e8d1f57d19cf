/*
 * Tracks scenes by asset name in two lists, one for loads in progress and one for loaded scenes.
 * LoadScene puts the name in the first list, and Completed moves it to the second once the objects
 * are built and marked with a SceneRoot. UnloadScene uses those marks to find the objects again.
 * Each outcome is raised as an event that carries the caller's user data.
 */
#include "framework/scene/SceneManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "framework/scene/SceneEvents.h"
#include "framework/scene/SceneRoot.h"
#include "framework/LoadEventArgs.h"

namespace hh::fw {
namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void SceneManager::LoadScene(const std::string& assetName, int priority, UserData userData) {
    if (SceneIsLoading(assetName) || SceneIsLoaded(assetName)) {
        FireLoadFailure(assetName,
                        fmt::format("{}: the scene is already {}", assetName,
                                    SceneIsLoading(assetName) ? "loading" : "loaded"),
                        userData);
        return;
    }
    // Recorded before the request, so a second LoadScene of the same name is refused while this
    // one is pending.
    m_Loading.push_back(assetName);
    m_Resources.LoadObject(
        assetName, priority,
        [this](const Asset& asset, float duration, const UserData& data) { Completed(asset, duration, data); },
        [this](const std::string& name, const std::string& error, const UserData& data) {
            StopLoading(name);
            FireLoadFailure(name, error, data);
        },
        std::move(userData));
}

void SceneManager::Completed(const Asset& asset, float duration, const UserData& userData) {
    // Taken off the loading list first, so the name can be requested again even if building fails.
    StopLoading(asset.name);
    auto roots = asset.objectTemplate->InstantiateAll(m_World);
    if (!roots)
        return FireLoadFailure(asset.name, roots.ErrorMessage(), userData);
    // The mark stores the asset name, which UnloadScene compares to tell scenes apart.
    for (GameObject* root : *roots)
        root->AddComponent<SceneRoot>(asset.name);
    // Appended after the roots are built, so the list is in order of completion, which
    // MainSceneAssetName relies on.
    m_Loaded.push_back(asset.name);
    FireLoadSuccess<LoadSceneSuccessEventArgs>(m_Events, this, asset.name, duration, userData);
}

void SceneManager::UnloadScene(const std::string& assetName, UserData userData) {
    // A scene that is still loading counts as not loaded: the request fails and the load carries
    // on.
    auto loaded = std::find(m_Loaded.begin(), m_Loaded.end(), assetName);
    if (loaded == m_Loaded.end()) {
        auto e = m_Events.Acquire<UnloadSceneFailureEventArgs>();
        e->assetName = assetName;
        e->errorMessage = fmt::format("{}: the scene is not loaded", assetName);
        e->userData = std::move(userData);
        m_Events.Fire(this, std::move(e));
        return;
    }
    m_Loaded.erase(loaded);
    // Roots may have been re-parented since the load; the marker finds them wherever they are.
    std::vector<SceneRoot*> marks;
    // Marks are collected before anything is destroyed, so the hierarchy does not change during
    // the walk.
    for (GameObject* root : m_World.Roots())
        root->GetComponentsInChildren<SceneRoot>(marks, true);
    for (SceneRoot* mark : marks)
        if (mark->SceneAssetName() == assetName && !mark->Owner().IsDestroyed())
            m_World.Destroy(mark->Owner());
    auto e = m_Events.Acquire<UnloadSceneSuccessEventArgs>();
    e->assetName = assetName;
    e->userData = std::move(userData);
    m_Events.Fire(this, std::move(e));
}

bool SceneManager::SceneIsLoading(std::string_view assetName) const { return Contains(m_Loading, assetName); }

bool SceneManager::SceneIsLoaded(std::string_view assetName) const { return Contains(m_Loaded, assetName); }

void SceneManager::StopLoading(std::string_view assetName) {
    auto it = std::find(m_Loading.begin(), m_Loading.end(), assetName);
    if (it != m_Loading.end())
        m_Loading.erase(it);
}

void SceneManager::FireLoadFailure(const std::string& assetName, const std::string& error, const UserData& userData) {
    // The fw:: prefix is needed because this member function hides the free template of the same
    // name.
    fw::FireLoadFailure<LoadSceneFailureEventArgs>(m_Events, this, assetName, error, userData);
}

} // namespace hh::fw
