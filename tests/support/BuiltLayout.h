#pragma once
#include "engine/core/ObjectTemplate.h"

namespace hh {
class GameObject;
class World;
} // namespace hh

namespace hh::test {

/// The loaded template built under `parent` (the world's root for none); a template that does not load or build
/// fails the test with its message and stops it.
GameObject& BuiltLayout(World& world, Result<ObjectTemplate> loaded, GameObject* parent = nullptr);

} // namespace hh::test
