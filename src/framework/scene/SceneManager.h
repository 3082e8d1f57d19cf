#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "framework/EventPool.h"
#include "framework/Object.h"
#include "framework/ResourceManager.h"

namespace hh::fw {

/// Loads scene assets (JSON files of root objects) into the world on a later frame and unloads them again.
/// Several scenes may be loaded at once; each is known by its asset name.
class SceneManager : public Object {
public:
    SceneManager(ResourceManager& resources, EventPool& events, World& world)
        : m_Resources(resources), m_Events(events), m_World(world) {}

    /// Builds every root object of the scene when the asset arrives, then raises LoadSceneSuccess; a missing or
    /// broken file (or a scene already loading or loaded) raises LoadSceneFailure naming the file and JSON path.
    void LoadScene(const std::string& assetName, int priority, UserData userData = {});
    /// Destroys the scene's objects (at the end of this frame) and raises UnloadSceneSuccess; UnloadSceneFailure
    /// when the scene is not loaded.
    void UnloadScene(const std::string& assetName, UserData userData = {});

    bool SceneIsLoading(std::string_view assetName) const;
    bool SceneIsLoaded(std::string_view assetName) const;
    /// In the order they finished loading.
    std::vector<std::string> GetLoadedSceneAssetNames() const { return m_Loaded; }
    std::vector<std::string> GetLoadingSceneAssetNames() const { return m_Loading; }
    /// The scene loaded last that is still loaded, or "" (the run report's scene).
    std::string MainSceneAssetName() const { return m_Loaded.empty() ? std::string() : m_Loaded.back(); }

private:
    void Completed(const Asset& asset, float duration, const UserData& userData);
    void FireLoadFailure(const std::string& assetName, const std::string& error, const UserData& userData);
    void StopLoading(std::string_view assetName);

    ResourceManager& m_Resources;
    EventPool& m_Events;
    World& m_World;
    std::vector<std::string> m_Loading;
    std::vector<std::string> m_Loaded;
};

} // namespace hh::fw
