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
    /// `defaultController` is the asset path of the controller models that name none play; empty: they stand idle.
    explicit HumanoidControllerLibrary(std::filesystem::path assetRoot, std::string defaultController = {})
        : m_AssetRoot(std::move(assetRoot)), m_DefaultController(std::move(defaultController)) {}

    /// The controller at `assetPath` under the asset root; it must play only humanoid clips. The error names the
    /// file and what is wrong in it.
    Result<std::shared_ptr<const AnimatorController>> Load(std::string_view assetPath);

    /// One looping state "Idle" playing the idle clip, without parameters: what a model plays until it is given a
    /// controller.
    static std::shared_ptr<const AnimatorController> StandIdle();

    const std::filesystem::path& AssetRoot() const { return m_AssetRoot; }
    const std::string& DefaultController() const { return m_DefaultController; }

private:
    std::filesystem::path m_AssetRoot;
    std::string m_DefaultController;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> m_Loaded;
};

} // namespace hh
