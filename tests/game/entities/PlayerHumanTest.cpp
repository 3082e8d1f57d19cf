/*
 * Builds a human model in mid-workout from a small template and checks what PlayerHuman passes on:
 * the end of each repetition to a callback, the body shape to the HumanoidModel, and the named
 * equipment as linked objects. HumanRig sets up the world, and its Run moves the animation on in
 * steps of a sixtieth of a second.
 */
#include "game/entities/PlayerHuman.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/RenderComponents.h"
#include "game/entities/LevelComponents.h"

namespace hh::game {
namespace {

/// A human model that works out from the start (one repetition a second, ending at 0.9 s) and holds a bar.
struct HumanRig {
    World world;
    GameObject* human = nullptr;
    PlayerHuman* behaviour = nullptr;

    HumanRig() {
        RegisterRenderComponents(world.Registry(), HH_TEST_ASSETS);
        RegisterLevelComponents(world.Registry());
        auto parsed = ObjectTemplate::Parse(R"({"name": "Human", "components": [
            {"type": "HumanoidModel", "controller": "GameMain/Animators/Humanoid.json",
             "parameters": {"isTrainning": true}, "state": "Workout"},
            {"type": "PlayerHuman", "WorkoutEquipments": ["Bar"]}],
          "children": [{"name": "Bar"}]})",
                                            "Human.json");
        EXPECT_TRUE(parsed) << parsed.ErrorMessage();
        auto built = parsed->Instantiate(world);
        EXPECT_TRUE(built) << built.ErrorMessage();
        human = *built;
        behaviour = human->GetComponent<PlayerHuman>();
    }

    void Run(float seconds) {
        // Adding 0.5 before the cut rounds to the nearest tick, so a product just under a whole
        // number does not lose one: 0.8 s gives 48 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            world.Tick(1.0f / 60.0f);
    }
};

TEST(PlayerHuman, EachRepetitionsEndRunsTheCallbackOnce) {
    HumanRig rig;
    ASSERT_NE(rig.behaviour, nullptr);
    int repetitions = 0;
    rig.behaviour->SetOnBackSquatComplete([&] { ++repetitions; });
    rig.Run(0.8f);
    EXPECT_EQ(repetitions, 0) << "a repetition ends at 0.9 s";
    rig.Run(0.2f);
    EXPECT_EQ(repetitions, 1);
    // The runs add up to 2.0 s, which passes the ends at 0.9 s and 1.9 s once each.
    rig.Run(1.0f);
    EXPECT_EQ(repetitions, 2);
}

TEST(PlayerHuman, TheBodyShapeGoesToTheModelAndTheEquipmentIsLinked) {
    HumanRig rig;
    const HumanoidModel& model = *rig.human->GetComponent<HumanoidModel>();
    // Going from 100 down to 60 and up to 120 shows that the shape can shrink again and is not
    // held at 100.
    for (int32_t value : {100, 60, 120}) {
        rig.behaviour->SetBodyShapeWeight(value);
        EXPECT_EQ(model.Rig().Muscle(), static_cast<float>(value));
    }
    EXPECT_EQ(rig.behaviour->WorkoutEquipments(), std::vector<GameObject*>{rig.human->Find("Bar")});
}

} // namespace
} // namespace hh::game
