#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/CableComponent.h"
#include "support/CurrentGame.h"
#include "support/TempDir.h"

namespace hh::game {
class Character;
class PlayerData;
class Weight;
class WeightSpawner;
class WeightSpawnerData;
} // namespace hh::game

namespace hh::test {

/// A level without a map: the real physics, tweens, entity manager, cable component and weight templates, a ground
/// slab at y = 0, the game's layers, and three weight kinds (masses 2, 30 and 100, at most 3 of each per character),
/// all installed in GameEntry (and the game's layer ids resolved) until the rig goes. Characters are shown from a small template: a character controller on the player
/// layer with a cable body and a "Human" child holding a humanoid model, a PlayerHuman (equipment "Bar") and a "CharacterHUD".
class WeightRig {
public:
    /// Weight kinds of the rig's table: a dumbbell of mass 2, a barbell of 30 and a tyre of 100.
    static constexpr int Dumbbell = 28000;
    static constexpr int Barbell = 28002;
    static constexpr int Tyre = 28003;

    WeightRig();
    ~WeightRig();
    WeightRig(const WeightRig&) = delete;
    WeightRig& operator=(const WeightRig&) = delete;

    /// Runs frames of 1/60 s: the world (physics, tweens), then events, loads and entities, like the program.
    void Pump(int frames = 1);
    /// Runs frames until `seconds` of game time have passed.
    void RunFor(float seconds);

    /// A record of strength `strength` at level 0: strength 100 carries a mass of exactly 144.
    static std::shared_ptr<game::PlayerData> Record(int id, int64_t strength);
    /// Shows a character of logic TLogic at the position and returns it once shown.
    template <class TLogic>
    TLogic& ShowCharacter(int id, int64_t strength, const glm::vec3& position) {
        ShowCharacter(fw::EntityLogicType::Of<TLogic>(), id, strength, position);
        return static_cast<TLogic&>(*CharacterWithId(id));
    }
    /// Shows a waiting weight of the kind at the position, its appearing done, and returns it.
    game::Weight& ShowWeight(int kind, const glm::vec3& position, int ownerId = 0);
    /// Shows a spawner over an area of width × height (cell radius 1) centred at the position.
    game::WeightSpawner& ShowSpawner(int kind, const glm::vec3& centre, float width, float height);

    /// Shown weights, in show order.
    std::vector<game::Weight*> Weights() const;
    /// Shown weights still waiting (not dragged).
    std::vector<game::Weight*> WaitingWeights() const;
    size_t CableCount() const;

    TempDir dir;
    World world;
    PhysicsWorld physics{world};
    TweenSystem tweens{world};
    fw::EventPool events;
    fw::ResourceManager resources{dir.Path()};
    fw::DataTableManager tables{resources, events};
    std::unique_ptr<fw::EntityManager> entities;
    std::unique_ptr<game::CableComponent> cables;
    CurrentGame gameEntry; ///< last: the context (GameEntry, the layer ids) ends before the rest goes

private:
    void ShowCharacter(const fw::EntityLogicType& logic, int id, int64_t strength, const glm::vec3& position);
    game::Character* CharacterWithId(int id) const;
    void PumpUntilShown(int id);
};

} // namespace hh::test
