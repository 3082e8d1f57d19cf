#include "app/GameBinding.h"

#include "framework/FrameworkRoot.h"
#include "game/data/UserGameDataComponent.h"
#include "game/flow/GameBoot.h"

namespace hh::app {
namespace {

/// The saved progress (the live player does not exist yet) and the shown entities by group.
void AddGameToReport(game::GameBoot& boot, fw::FrameworkRoot& root, nlohmann::json& report) {
    if (const game::UserGameDataComponent* userGameData = boot.UserGameData()) {
        const game::UserGameData saved = userGameData->GetLocalUserGameData();
        report["level"] = saved.Level;
        report["strength"] = saved.Strength;
        report["power"] = saved.Power;
        report["guide_step"] = saved.GuideStep;
    }
    nlohmann::json entities = nlohmann::json::object();
    for (const fw::EntityGroup* group : root.Entity().GetAllEntityGroups())
        entities[group->Name()] = group->EntityCount();
    report["entities"] = std::move(entities);
}

} // namespace

GameBinding MakeGameBinding(const BootContext& context) {
    auto boot = std::make_shared<game::GameBoot>(context.dataDir, context.tweens);
    GameBinding binding;
    binding.makeProcedures = &game::GameBoot::MakeProcedures;
    binding.entranceProcedure = game::GameBoot::EntranceProcedure();
    binding.onFrameworkReady = [boot](fw::FrameworkRoot& root) { boot->Install(root); };
    binding.addToReport = [boot](fw::FrameworkRoot& root, nlohmann::json& report) {
        AddGameToReport(*boot, root, report);
    };
    binding.shutdown = [boot] { boot->Shutdown(); };
    return binding;
}

} // namespace hh::app
