#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "framework/procedure/Procedure.h"

namespace hh {
class TweenManager;
class World;
} // namespace hh
namespace hh::fw {
class FrameworkRoot;
struct FrameworkSettings;
} // namespace hh::fw

namespace hh::app {

/// What the program knows when it binds the game.
struct BootContext {
    World* world = nullptr;
    TweenManager* tweens = nullptr; ///< the world's tweens
    std::filesystem::path assetRoot;
    std::filesystem::path dataDir;
    /// When the program started: the report's first_playable_ms counts from here.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    /// A bot plays, with its own random numbers from this seed.
    bool autoplay = false;
    uint64_t seed = 1;
};

/// How the program runs the game: its procedures, what it installs once the framework exists, what it adds to the
/// run report and how it lets go at exit. The program itself knows no game.
struct GameBinding {
    std::function<std::vector<std::unique_ptr<fw::Procedure>>()> makeProcedures;
    std::type_index entranceProcedure = typeid(void);
    /// Runs once the framework root's modules exist, before the entrance procedure starts.
    std::function<void(fw::FrameworkRoot&)> onFrameworkReady;
    std::function<void(fw::FrameworkRoot&, nlohmann::json& report)> addToReport;
    /// True while the game loads towards its first playable frame; a window shows only a few of those frames. May be
    /// empty.
    std::function<bool(fw::FrameworkRoot&)> loading;
    /// Runs every frame before the world ticks: the autoplay bot's input. May be empty.
    std::function<void(fw::FrameworkRoot&)> beforeFrame;
    /// Runs before the world is torn down.
    std::function<void()> shutdown;
    /// Where the player stands, when it does; may be empty.
    std::function<std::optional<glm::vec3>(fw::FrameworkRoot&)> playerPosition;
    /// Save commits so far; may be empty.
    std::function<int64_t()> saveCommits;
};

GameBinding MakeGameBinding(const BootContext& context);

/// Framework settings that run the binding's procedures over the asset and data folders, in the device's language.
fw::FrameworkSettings FrameworkSettingsFor(const GameBinding& game, const std::filesystem::path& assetRoot,
                                           const std::filesystem::path& dataDir);

} // namespace hh::app
