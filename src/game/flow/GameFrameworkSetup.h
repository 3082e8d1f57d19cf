#pragma once
#include <filesystem>

#include "engine/core/Result.h"

namespace hh {
class ComponentRegistry;
class LayerTable;
class PhysicsWorld;
} // namespace hh

namespace hh::fw {
class EntityManager;
class UIManager;
} // namespace hh::fw

namespace hh::game {

/// The framework's scene configuration for this game, made in code: entity groups with their pools, UI groups with
/// their depths, the physics layer names and the component types the game's assets name.
namespace GameFrameworkSetup {

/// Every entity group the game shows into, except the per-kind weight groups, which are added on first use.
void AddEntityGroups(fw::EntityManager& entityManager);
/// The UI groups the UI form table names, each with a UGuiGroupHelper on its object.
void AddUIGroups(fw::UIManager& uiManager);
/// Names the game's physics layers in the world's layer table.
void NameLayers(LayerTable& layers);
/// Which layers pass through each other: characters through the weights they drag, and waiting weights through
/// everything but characters. Needs the layer ids resolved.
void SetUpCollisionMatrix(PhysicsWorld& physics);
/// Every component type the game's scenes and templates name: the engine's, with the characters' palettes and
/// animator controller from their assets, and the game's own. A bad palette file is an error naming it; the
/// types are registered all the same.
Status RegisterComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot);

} // namespace GameFrameworkSetup

} // namespace hh::game
