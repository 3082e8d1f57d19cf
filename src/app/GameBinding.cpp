#include "app/GameBinding.h"

#include "engine/kits/CableSolver.h"
#include "framework/FrameworkRoot.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/UserGameDataComponent.h"
#include "game/data/WeightData.h"
#include "game/entities/CableComponent.h"
#include "game/entities/Weight.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureMain.h"

namespace hh::app {
namespace {

/// Shown weights waiting in their spawners and dragged on cables, weights paid for over the run, and the cables
/// the current level's solver simulates.
void AddWeightsToReport(fw::FrameworkRoot& root, nlohmann::json& report) {
    int64_t waiting = 0;
    int64_t dragged = 0;
    for (const fw::FrameworkEntity* entity : root.Entity().GetAllLoadedEntities()) {
        const auto* weight = dynamic_cast<const game::Weight*>(&entity->Logic());
        if (!weight || !weight->WeightData())
            continue;
        ++(weight->WeightData()->IsPickedUp() ? dragged : waiting);
    }
    int64_t delivered = 0;
    if (const auto* main = root.Procedure().GetProcedure<game::ProcedureMain>())
        if (const auto* game = dynamic_cast<const game::DefaultGame*>(main->GetGame(game::GameMode::Default)))
            delivered = game->DeliveredWeights();
    report["weights"] = {{"waiting", waiting}, {"dragged", dragged}, {"delivered", delivered}};
    const game::CableComponent* cables = game::GameEntry::Cable();
    const CableSolver* solver = cables ? cables->Solver() : nullptr;
    report["cables"] = solver ? solver->CableCount() : 0;
}

/// The saved progress (the live player does not exist yet), the shown entities by group and the level's weights.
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
    AddWeightsToReport(root, report);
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
