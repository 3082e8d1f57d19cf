/*
 * Ties the game to the program through a GameBinding, a set of callbacks that the program runs
 * without knowing the game. MakeGameBinding creates one GameBoot, and the callbacks that need it
 * share its ownership, so it lives as long as they do. FrameworkSettingsFor hands the procedures
 * and the ready hook on to the framework. The run report is built in layers: saved progress first,
 * then entities and weights, then the live play, which replaces some of the saved values. The game
 * and the player are looked up afresh on each call, since either may not exist yet.
 */
#include "app/GameBinding.h"

#include "app/AutoplayBot.h"
#include "app/DeviceLocale.h"
#include "app/RunReport.h"
#include "engine/cable/CableSolver.h"
#include "engine/core/Transform.h"
#include "framework/FrameworkRoot.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/data/WeightData.h"
#include "game/entities/CableComponent.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/GameBoot.h"
#include "game/flow/PlayingGame.h"

namespace hh::app {
namespace {

/// The live player's progress over the saved one, the battery, and what the run did.
void AddPlayToReport(const game::DefaultGame& game, std::chrono::steady_clock::time_point started,
                     nlohmann::json& report) {
    // Without a player or its data, the values AddGameToReport took from the save stay in place.
    // Otherwise assigning the same keys replaces them: a saved strength of 10 and a live one of 12
    // report 12.
    if (const game::Player* player = game.Player(); player && player->PlayerData()) {
        const game::PlayerData& data = *player->PlayerData();
        report["strength"] = data.Strength();
        report["power"] = data.Power();
        report["guide_step"] = data.GuideStep();
    }
    // Created as an array so that a game without partners reports an empty list and not null.
    nlohmann::json partners = nlohmann::json::array();
    for (const auto& partner : game.PartnerDatas())
        partners.push_back({{"unlocked", partner->IsUnlocked()}, {"strength", partner->Strength()}});
    report["partners"] = std::move(partners);
    if (const auto& battery = game.BatteryData())
        report["battery"] = {{"level", battery->Level()}, {"stored_power", battery->StoredPower()}};
    report["delivered"] = game.DeliveredWeights();
    report["repetitions"] = game.Tally().Repetitions;
    report["powerups_taken"] = game.Tally().PowerUpsTaken;
    report["levels_completed"] = game.LevelsCompleted();
    report["offline"] = {{"seconds", game.Offline().Seconds}, {"power", game.Offline().Power}};
    // The key is absent until a first playable frame has been reached. A frame 1.25 seconds after
    // the start reports 1250.0.
    if (const auto& playable = game.FirstPlayable())
        report["first_playable_ms"] = std::chrono::duration<double, std::milli>(*playable - started).count();
}

/// Shown weights waiting in their spawners and dragged on cables, weights paid for over the run, and the cables
/// the current level's solver simulates.
void AddWeightsToReport(fw::FrameworkRoot& root, nlohmann::json& report) {
    int64_t waiting = 0;
    int64_t dragged = 0;
    for (const fw::FrameworkEntity* entity : root.Entity().GetAllLoadedEntities()) {
        // The cast gives null for every entity whose logic is not a weight, and a weight without
        // data has no state to count, so both are skipped.
        const auto* weight = dynamic_cast<const game::Weight*>(&entity->Logic());
        if (!weight || !weight->WeightData())
            continue;
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // lands in it.
        ++(weight->WeightData()->IsPickedUp() ? dragged : waiting);
    }
    // Deliveries come from the game's own tally, not from the loaded entities; without a game they
    // are 0.
    const game::DefaultGame* game = game::DefaultGameOf(root);
    const int64_t delivered = game ? game->DeliveredWeights() : 0;
    report["weights"] = {{"waiting", waiting}, {"dragged", dragged}, {"delivered", delivered}};
    // Both the component and its solver may be missing, and the report then says 0 cables.
    const game::CableComponent* cables = game::GameEntry::Cable();
    const CableSolver* solver = cables ? cables->Solver() : nullptr;
    report["cables"] = solver ? solver->CableCount() : 0;
}

/// The saved progress (or the live player's), the shown entities by group, the level's weights and the run's play.
void AddGameToReport(game::GameBoot& boot, std::chrono::steady_clock::time_point started, fw::FrameworkRoot& root,
                     nlohmann::json& report) {
    if (const game::UserGameDataComponent* userGameData = boot.UserGameData()) {
        const game::UserGameData saved = userGameData->GetLocalUserGameData();
        report["level"] = saved.Level;
        report["strength"] = saved.Strength;
        report["power"] = saved.Power;
        report["guide_step"] = saved.GuideStep;
        const game::UserGameDataComponent::Stats& stats = userGameData->GetStats();
        report["save"] = {{"commits", stats.Commits},
                          {"failed_commits", stats.FailedCommits},
                          {"checkpoints", stats.Checkpoints},
                          {"largest_wal_bytes", stats.LargestWalFileBytes}};
    }
    report["language"] = fw::LanguageName(root.Localization().Language());
    nlohmann::json entities = nlohmann::json::object();
    for (const fw::EntityGroup* group : root.Entity().GetAllEntityGroups())
        entities[group->Name()] = group->EntityCount();
    report["entities"] = std::move(entities);
    AddWeightsToReport(root, report);
    // Has to follow the saved values written above, because it overwrites strength, power and
    // guide_step. The level is not among them, so it stays the saved one.
    if (const game::DefaultGame* game = game::DefaultGameOf(root))
        AddPlayToReport(*game, started, report);
}

} // namespace

GameBinding MakeGameBinding(const BootContext& context) {
    auto boot = std::make_shared<game::GameBoot>(context.dataDir, context.tweens);
    GameBinding binding;
    binding.makeProcedures = &game::GameBoot::MakeProcedures;
    binding.entranceProcedure = game::GameBoot::EntranceProcedure();
    binding.onFrameworkReady = [boot](fw::FrameworkRoot& root) { boot->Install(root); };
    // One bot serves both beforeFrame and the report, so the presses reported are those it made in
    // this run. It is null without autoplay.
    const auto bot = context.autoplay ? std::make_shared<AutoplayBot>(context.seed) : nullptr;
    binding.addToReport = [boot, bot, started = context.started](fw::FrameworkRoot& root, nlohmann::json& report) {
        AddGameToReport(*boot, started, root, report);
        if (bot)
            report["bot"] = BotSection(bot->Presses());
    };
    // Also true while no game exists at all, so the time before the game is created counts as
    // loading.
    binding.loading = [](fw::FrameworkRoot& root) {
        const game::DefaultGame* game = game::DefaultGameOf(root);
        return !game || !game->FirstPlayable();
    };
    binding.shutdown = [boot] { boot->Shutdown(); };
    binding.playerPosition = [](fw::FrameworkRoot& root) -> std::optional<glm::vec3> {
        const game::DefaultGame* game = game::DefaultGameOf(root);
        const game::Player* player = game ? game->Player() : nullptr;
        if (!player)
            return std::nullopt;
        return player->CachedTransform().Position();
    };
    // Gives 0 while the boot has no user data component, so a caller can't tell that from a run
    // without commits.
    binding.saveCommits = [boot]() -> int64_t {
        const game::UserGameDataComponent* userGameData = boot->UserGameData();
        return userGameData ? userGameData->GetStats().Commits : 0;
    };
    // Left empty without a bot. Calling an empty std::function throws, so the caller has to test
    // it first.
    if (bot)
        binding.beforeFrame = [bot](fw::FrameworkRoot& root) { bot->Update(root); };
    return binding;
}

// Carries over just the parts the framework itself runs; the binding's other callbacks stay with
// the program, which must keep the binding for them.
fw::FrameworkSettings FrameworkSettingsFor(const GameBinding& game, const std::filesystem::path& assetRoot,
                                           const std::filesystem::path& dataDir) {
    fw::FrameworkSettings settings;
    settings.assetRoot = assetRoot;
    settings.dataDir = dataDir;
    settings.systemLanguage = fw::LanguageFromLocale(DeviceLocale());
    settings.makeProcedures = game.makeProcedures;
    settings.entranceProcedure = game.entranceProcedure;
    settings.onModulesReady = game.onFrameworkReady;
    return settings;
}

} // namespace hh::app
