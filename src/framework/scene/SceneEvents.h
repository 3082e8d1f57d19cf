#pragma once
#include <string>

#include "framework/LoadEventArgs.h"

namespace hh::fw {

/// Every root object of the scene is in the world.
class LoadSceneSuccessEventArgs final : public LoadSuccessEventArgs<LoadSceneSuccessEventArgs> {};
/// The scene could not be read or built; nothing of it stays in the world.
class LoadSceneFailureEventArgs final : public LoadFailureEventArgs<LoadSceneFailureEventArgs> {};

/// Progress of a scene load. Scenes load in one step here, so the scene manager does not raise it; the kind
/// exists for handlers written against the framework's full set of scene events.
class LoadSceneUpdateEventArgs final : public EventArgsOf<LoadSceneUpdateEventArgs> {
public:
    std::string assetName;
    float progress = 0.0f;
    UserData userData;

    void Clear() override {
        assetName.clear();
        progress = 0.0f;
        userData.reset();
    }
};

/// A dependency of a scene was loaded. Scene files carry no dependencies here, so it is not raised either.
class LoadSceneDependencyAssetEventArgs final : public EventArgsOf<LoadSceneDependencyAssetEventArgs> {
public:
    std::string assetName;
    std::string dependencyAssetName;
    int loadedCount = 0;
    int totalCount = 0;
    UserData userData;

    void Clear() override {
        assetName.clear();
        dependencyAssetName.clear();
        loadedCount = 0;
        totalCount = 0;
        userData.reset();
    }
};

/// The scene's root objects were destroyed.
class UnloadSceneSuccessEventArgs final : public EventArgsOf<UnloadSceneSuccessEventArgs> {
public:
    std::string assetName;
    UserData userData;

    void Clear() override {
        assetName.clear();
        userData.reset();
    }
};

/// The scene was not loaded, so nothing was unloaded.
class UnloadSceneFailureEventArgs final : public LoadFailureEventArgs<UnloadSceneFailureEventArgs> {};

} // namespace hh::fw
