#include "game/data/EconomyModel.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "game/common/TypeIds.h"
#include "game/data/CommonComponent.h"
#include "game/data/DRWeight.h"
#include "game/data/DataRowLookup.h"
#include "game/data/OfflineEarnings.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/SaturatingMath.h"

namespace hh::game {
namespace {

constexpr int32_t kWeightBands = 12;
/// More deliveries than this in one level is no game anyone plays: reported as stuck.
constexpr int64_t kDeliveryLimit = 100000;

struct Delivery {
    int64_t reward = 0;
    int64_t count = 0;
};

/// The heaviest weights first, as many as fit the capacity and the cable limit.
Delivery PlanDelivery(std::vector<const DRWeight*> kinds, int64_t capacity, int32_t maxWeights) {
    std::erase(kinds, nullptr);
    std::sort(kinds.begin(), kinds.end(),
              [](const DRWeight* a, const DRWeight* b) { return a->Weight() > b->Weight(); });
    Delivery delivery;
    int64_t left = capacity;
    for (const DRWeight* kind : kinds) {
        while (delivery.count < maxWeights && kind->Weight() > 0 && kind->Weight() <= left) {
            left -= kind->Weight();
            delivery.reward = SaturatingAdd(delivery.reward, kind->Reward());
            ++delivery.count;
        }
    }
    return delivery;
}

std::string Number(int64_t value) { return CommonComponent::FormatGameNumberString(value); }

} // namespace

std::vector<EconomyLevel> SimulateEconomy(const EconomySettings& settings) {
    auto levelData = std::make_shared<LevelData>(-1, TypeIds::Level, 0);
    PlayerData player(1, TypeIds::Player, 1, 0);
    player.SetStrength(1);
    player.SetPower(0);
    player.SetLevelData(levelData);

    std::vector<EconomyLevel> levels;
    for (int32_t level = 0; level < settings.levels; ++level) {
        levelData->SetLevel(level);
        EconomyLevel estimate;
        estimate.level = level;
        estimate.strengthStart = player.Strength();
        estimate.strengthEnd = LevelData::GetNextLevelRequired(level);
        estimate.powerPerRepetitionStart = player.NextLevelPower();
        estimate.capacityStart = player.MaxWeight();
        for (int32_t spawner = 0; spawner < settings.spawnersPerMap; ++spawner)
            estimate.weights.push_back(
                FindDataRow<DRWeight>(TypeIds::FirstWeight + 100 * (level % kWeightBands) + spawner));

        while (player.Strength() < estimate.strengthEnd) {
            const int64_t cost = player.NextLevelPower();
            if (player.Power() >= cost) {
                player.SetPower(player.Power() - cost);
                player.SetStrength(player.Strength() + 1);
                estimate.powerPerRepetitionEnd = cost;
                ++estimate.repetitions;
                estimate.seconds += settings.repetitionSeconds;
                continue;
            }
            const Delivery delivery =
                PlanDelivery(estimate.weights, player.MaxWeight(), settings.maxWeightsPerDelivery);
            if (delivery.reward <= 0 || estimate.deliveries >= kDeliveryLimit) {
                estimate.stuck = true;
                break;
            }
            player.SetPower(SaturatingAdd(player.Power(), delivery.reward));
            ++estimate.deliveries;
            estimate.weightsDelivered += delivery.count;
            estimate.seconds += settings.deliverySeconds;
        }
        estimate.capacityEnd = player.MaxWeight();
        estimate.titleEnd = player.Title();
        levels.push_back(std::move(estimate));
        if (levels.back().stuck)
            break;
    }
    return levels;
}

std::string EconomyMarkdown(const std::vector<EconomyLevel>& levels, const EconomySettings& settings) {
    std::string out;
    out += "# Economy\n\n";
    out += "How long each level takes with the shipped tables (`assets/GameMain/DataTables/Player.txt` and "
           "`Weight.txt`) and the game's formulas. Generated; do not edit by hand. Regenerate with\n\n";
    out += "```\ncmake --build --preset default --target hh_economy\n"
           "build/default/bin/hh_economy assets > docs/economy.md\n```\n\n";
    out += fmt::format("The estimate plays greedily from a first launch (strength 1, power 0): it trains while the "
                       "Power pays for a repetition ({} s each) and otherwise makes one delivery ({} s: walk to a "
                       "spawner, drag the heaviest weights that fit, at most {}, to the finish, walk on to train). "
                       "Partners, the battery and power-ups are left out, so real play is faster. One repetition "
                       "costs NextLevelPower and gives 1 strength; capacity is MaxWeight. Masses and rewards of a "
                       "level's weights are those of its band (28000 + 100 × (level mod 12) + spawner), listed "
                       "as mass/reward per spawner.\n\n",
                       settings.repetitionSeconds, settings.deliverySeconds, settings.maxWeightsPerDelivery);
    out += "| level | strength | title at the end | power per repetition | capacity | weights (mass/reward) | "
           "deliveries | weights delivered | minutes | total minutes |\n";
    out += "|---|---|---|---|---|---|---|---|---|---|\n";
    double total = 0.0;
    for (const EconomyLevel& level : levels) {
        total += level.seconds;
        std::string weights;
        for (const DRWeight* weight : level.weights) {
            if (!weights.empty())
                weights += ", ";
            weights += weight ? fmt::format("{}/{}", Number(weight->Weight()), Number(weight->Reward())) : "none";
        }
        out += fmt::format(
            "| {} | {} → {} | {} | {} → {} | {} → {} | {} | {} | {} | {} | {:.1f} |\n", level.level + 1,
            Number(level.strengthStart), Number(level.strengthEnd), level.titleEnd,
            Number(level.powerPerRepetitionStart), Number(level.powerPerRepetitionEnd), Number(level.capacityStart),
            Number(level.capacityEnd), weights, level.deliveries, level.weightsDelivered,
            level.stuck ? std::string("stuck") : fmt::format("{:.1f}", level.seconds / 60.0), total / 60.0);
    }
    out += "\nLevels are shown 1-based, as the game shows them. Strength counts from the level's base, so entering a "
           "level halves both the cost of a repetition and the capacity reached at the end of the level before. "
           "Level 13 uses the first band's weights again, which are far too light for its costs by then: the bands "
           "would need to grow with the level to go on.\n";
    out += fmt::format(
        "\n## Earnings while away\n\n"
        "Partners keep working while the game is closed. When a run builds its first level it pays the player, once, "
        "what the unlocked partners earned since the wall-clock time the game last ran until (saved as the game "
        "runs, every {} s and at each level's end): each partner pays as for one task cycle as long as the time "
        "away, that is ceil(seconds / 60 × GetPowerSpeed), with the time away counted up to {} s (two hours), and "
        "all of it together at most the room left in the battery (MaxCapacity − StoredPower), since partners pay "
        "into the battery. Less than {} s away pays nothing and shows no welcome back: a restart or a short break is "
        "no absence. A clock set before the saved time pays nothing and the saved time never moves back, so "
        "setting the clock back and forth pays the same hours once. A level-0 partner of strength 1 (191 Power a "
        "minute) pays 22920 Power for two hours, as much as a battery of level 14 or more holds.\n",
        OfflineEarnings::SaveIntervalSeconds, OfflineEarnings::MaxSeconds, OfflineEarnings::MinSeconds);
    return out;
}

} // namespace hh::game
