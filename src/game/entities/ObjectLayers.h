#pragma once

namespace hh {
class GameObject;
}

namespace hh::game {

/// Puts the object and every descendant on the layer (an id of the engine's layer table, 0..31).
void SetLayerRecursively(GameObject& object, int layer);

} // namespace hh::game
