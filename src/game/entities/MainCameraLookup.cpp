/*
 * Forwards the game's main camera lookup to the engine's SceneCamera::FindMain.
 */
#include "game/entities/MainCameraLookup.h"

#include "engine/render/SceneCamera.h"

namespace hh::game {

SceneCamera* FindMainCamera(const World& world) { return SceneCamera::FindMain(world); }

} // namespace hh::game
