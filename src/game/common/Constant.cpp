/*
 * Resolves physics layer names to ids and serves the set held by the current game context.
 */
#include "game/common/Constant.h"

#include "game/common/GameContext.h"

namespace hh::game::Constant {

Layer::Ids Layer::Resolve(const LayerTable& table) {
    return {.defaultLayer = table.NameToLayer(DefaultLayerName),
            .ui = table.NameToLayer(UILayerName),
            .player = table.NameToLayer(PlayerLayerName),
            .weight = table.NameToLayer(WeightLayerName),
            .finishZone = table.NameToLayer(FinishZoneLayerName),
            .trainningZone = table.NameToLayer(TrainningZoneLayerName),
            .waitingWeight = table.NameToLayer(WaitingWeightLayerName)};
}

const Layer::Ids& Layer::Current() {
    // Its members keep their LayerTable::kNone defaults; being static, it can be returned by
    // reference when no context is current.
    static const Ids none;
    const GameContext* context = GameContext::Current();
    return context ? context->layers : none;
}

} // namespace hh::game::Constant
