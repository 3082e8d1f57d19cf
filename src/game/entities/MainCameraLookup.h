#pragma once

namespace hh {
class SceneCamera;
class World;
} // namespace hh

namespace hh::game {

/// The camera the scene draws through: the first active camera marked main, else the first active one; null
/// when the world has none.
SceneCamera* FindMainCamera(const World& world);

} // namespace hh::game
