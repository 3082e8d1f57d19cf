/*
 * Writes one layer id to an object and then, depth first, to everything below it in the transform
 * tree, asserting the id's range at each level.
 */
#include "game/entities/ObjectLayers.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"

namespace hh::game {

void SetLayerRecursively(GameObject& object, int layer) {
    HH_ASSERT(layer >= 0 && layer < LayerTable::kCount, "a layer id is 0..31: resolve the game's layers first");
    object.SetLayer(layer);
    for (Transform* child : object.GetTransform().Children())
        SetLayerRecursively(child->Owner(), layer);
}

} // namespace hh::game
