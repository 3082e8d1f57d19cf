/*
 * Reads a power-up grid spawner's settings from scene JSON and registers the reader under the
 * type's name. Settings are read into local copies and checked against their lower bounds, and
 * reach the spawner only once all of them have passed.
 */
#include "game/entities/RewardItemComponents.h"

#include <fmt/format.h>

#include "engine/core/JsonProperties.h"
#include "game/entities/RewardItemSpawnerNormal.h"

namespace hh::game {
namespace {

Status ReadAtLeast(const nlohmann::json& properties, const char* key, float minimum, bool inclusive, float& out,
                   const LoadContext& at) {
    // Starts from the caller's value and writes back only after the check, so a failed read or a
    // value out of range leaves out unchanged.
    float value = out;
    if (Status s = ReadProperty(properties, key, value, at); !s)
        return s;
    // Negating the comparison makes a NaN fail too, as it compares false either way.
    if (!(inclusive ? value >= minimum : value > minimum))
        return at.Fail(key, fmt::format("{} is not {} {}", value, inclusive ? "at least" : "above", minimum));
    out = value;
    return {};
}

Status Configure(RewardItemSpawnerNormal& spawner, const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"width", "height", "cellRadius", "spawnerInterval", "spawnCount"},
                                     at);
        !s)
        return s;
    RewardItemSpawnerSize size = spawner.Size();
    float interval = spawner.SpawnerInterval();
    float count = spawner.SpawnCount();
    // The list is built before the loop starts, so all five reads run, in this order, and the
    // first failure listed is the one returned. The cell radius alone must be above zero, because
    // the grid size is found by dividing by it.
    for (Status s : {ReadAtLeast(properties, "width", 0.0f, true, size.Width, at),
                     ReadAtLeast(properties, "height", 0.0f, true, size.Height, at),
                     ReadAtLeast(properties, "cellRadius", 0.0f, false, size.CellRadius, at),
                     ReadAtLeast(properties, "spawnerInterval", 0.0f, true, interval, at),
                     ReadAtLeast(properties, "spawnCount", 0.0f, true, count, at)})
        if (!s)
            return s;
    spawner.SetSize(size);
    spawner.SetSpawnerInterval(interval);
    spawner.SetSpawnCount(count);
    return {};
}

} // namespace

void RegisterRewardItemComponents(ComponentRegistry& registry) {
    registry.RegisterType<RewardItemSpawnerNormal>("RewardItemSpawnerNormal", Configure);
}

} // namespace hh::game
