#pragma once
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEventSystem.h"
#include "game/common/GameEntry.h"
#include "game/data/RewardItemData.h"
#include "game/ui/GameUiComponents.h"
#include "support/BuiltLayout.h"
#include "support/CurrentGame.h"

namespace hh::game::test {

/// A world with tweens and the UI event system, the game's UI components registered and GameEntry's tweens and
/// clock installed; it builds the shipped widget layouts (or any JSON) under a root object and steps frames of 1/16 s
/// (exact in binary).
struct RewardWidgetRig : ::testing::Test {
    static constexpr float kFrame = 1.0f / 16.0f;

    World world;
    TweenSystem tweens{world};
    UiEventSystem uiEvents{world};
    hh::test::CurrentGame gameEntry;

    RewardWidgetRig() {
        RegisterUiComponents(world.Registry());
        RegisterGameUiComponents(world.Registry());
        gameEntry.Install({.world = &world, .tweens = &tweens.Tweens(), .clock = &world.GetClock()});
    }

    /// Builds a shipped layout from Assets/GameMain/UI/UIForms.
    GameObject& LoadLayout(const std::string& name, GameObject* parent = nullptr) {
        return Build(ObjectTemplate::Load(std::string(HH_TEST_ASSETS) + "/GameMain/UI/UIForms/" + name + ".json"),
                     parent);
    }
    GameObject& Parse(const std::string& json, GameObject* parent = nullptr) {
        return Build(ObjectTemplate::Parse(json, "test.json"), parent);
    }

    void Step(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Tick(kFrame);
    }
    double Now() const { return world.GetClock().Time(); }

    /// A power-up record of that kind and value with no table row behind it.
    static std::shared_ptr<RewardItemData> PowerUp(int64_t kind, float value = 2.0f, float time = 30.0f) {
        auto record = std::make_shared<RewardItemData>(-1, 0);
        record->SetRewardTypeId(kind);
        record->SetRewardValue(value);
        record->SetTime(time);
        return record;
    }

private:
    GameObject& Build(Result<ObjectTemplate> loaded, GameObject* parent) {
        return hh::test::BuiltLayout(world, std::move(loaded), parent);
    }
};

} // namespace hh::game::test
