#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"

namespace hh {

/// Humanoid animator controllers by asset path, each loaded once and shared by every model that names it.
class HumanoidControllerLibrary {
public:
    explicit HumanoidControllerLibrary(std::filesystem::path assetRoot) : m_AssetRoot(std::move(assetRoot)) {}

    /// The controller at `assetPath` under the asset root; it must play only humanoid clips. The error names the
    /// file and what is wrong in it.
    Result<std::shared_ptr<const AnimatorController>> Load(std::string_view assetPath);

    /// The built-in controller used when a model names none: states Idle, Run, Drag, Workout (event
    /// "BackSquatComplete" at 0.9) and Cheer; bools "isRunning", "isDragging", "isTrainning" and trigger "cheer".
    static std::shared_ptr<const AnimatorController> Default();

    const std::filesystem::path& AssetRoot() const { return m_AssetRoot; }

private:
    std::filesystem::path m_AssetRoot;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> m_Loaded;
};

} // namespace hh
