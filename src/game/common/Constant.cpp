/*
 * Holds the layer ids, which are looked up by name once and then read as plain ints. An id is
 * defined, resolved and reset in three separate places here, so a new layer needs a line in each.
 */
#include "game/common/Constant.h"

#include "engine/core/LayerTable.h"

namespace hh::game::Constant {

int Layer::s_DefaultLayerId = LayerTable::kNone;
int Layer::s_UILayerId = LayerTable::kNone;
int Layer::s_PlayerLayerId = LayerTable::kNone;
int Layer::s_WeightLayerId = LayerTable::kNone;
int Layer::s_FinishZoneLayerId = LayerTable::kNone;
int Layer::s_TrainningZoneLayerId = LayerTable::kNone;
int Layer::s_WaitingWeightLayerId = LayerTable::kNone;

// Keeps only the ids, not the table, so a layer named afterwards is not seen until the next call.
// Calling again overwrites every id.
void Layer::Resolve(const LayerTable& table) {
    s_DefaultLayerId = table.NameToLayer(DefaultLayerName);
    s_UILayerId = table.NameToLayer(UILayerName);
    s_PlayerLayerId = table.NameToLayer(PlayerLayerName);
    s_WeightLayerId = table.NameToLayer(WeightLayerName);
    s_FinishZoneLayerId = table.NameToLayer(FinishZoneLayerName);
    s_TrainningZoneLayerId = table.NameToLayer(TrainningZoneLayerName);
    s_WaitingWeightLayerId = table.NameToLayer(WaitingWeightLayerName);
}

void Layer::Reset() {
    s_DefaultLayerId = LayerTable::kNone;
    s_UILayerId = LayerTable::kNone;
    s_PlayerLayerId = LayerTable::kNone;
    s_WeightLayerId = LayerTable::kNone;
    s_FinishZoneLayerId = LayerTable::kNone;
    s_TrainningZoneLayerId = LayerTable::kNone;
    s_WaitingWeightLayerId = LayerTable::kNone;
}

} // namespace hh::game::Constant
