#include "engine/render/HumanoidControllerLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorControllerJson.h"
#include "engine/anim/HumanoidAnimation.h"
#include "engine/core/Assert.h"

namespace hh {
namespace {

// The same machine as assets/GameMain/Animators/Humanoid.json, for models that name no controller file.
constexpr const char* kDefaultController = R"json(
{
  "parameters": [
    {"name": "isRunning", "type": "bool", "default": false},
    {"name": "isDragging", "type": "bool", "default": false},
    {"name": "isTrainning", "type": "bool", "default": false},
    {"name": "cheer", "type": "trigger"},
    {"name": "runRate", "type": "float", "default": 1.0},
    {"name": "dragRate", "type": "float", "default": 1.0}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "idle", "length": 3.0, "loop": true},
    {"name": "Run", "clip": "run", "length": 0.6, "loop": true, "speedParameter": "runRate"},
    {"name": "Drag", "clip": "drag", "length": 1.4, "loop": true, "speedParameter": "dragRate"},
    {"name": "Workout", "clip": "lift", "length": 1.0, "loop": true,
     "events": [{"time": 0.9, "name": "BackSquatComplete"}]},
    {"name": "Cheer", "clip": "cheer", "length": 0.8, "loop": true}
  ],
  "transitions": [
    {"anyState": true, "to": "Cheer", "duration": 0.1, "conditions": [{"parameter": "cheer"}]},
    {"from": "Idle", "to": "Workout", "duration": 0.15, "conditions": [{"parameter": "isTrainning"}]},
    {"from": "Idle", "to": "Drag", "duration": 0.15,
     "conditions": [{"parameter": "isRunning"}, {"parameter": "isDragging"}]},
    {"from": "Idle", "to": "Run", "duration": 0.15,
     "conditions": [{"parameter": "isRunning"}, {"parameter": "isDragging", "mode": "isFalse"}]},
    {"from": "Run", "to": "Workout", "duration": 0.15, "conditions": [{"parameter": "isTrainning"}]},
    {"from": "Run", "to": "Idle", "duration": 0.15, "conditions": [{"parameter": "isRunning", "mode": "isFalse"}]},
    {"from": "Run", "to": "Drag", "duration": 0.2, "conditions": [{"parameter": "isDragging"}]},
    {"from": "Drag", "to": "Workout", "duration": 0.15, "conditions": [{"parameter": "isTrainning"}]},
    {"from": "Drag", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "isRunning", "mode": "isFalse"}]},
    {"from": "Drag", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "isDragging", "mode": "isFalse"}]},
    {"from": "Workout", "to": "Idle", "duration": 0.2,
     "conditions": [{"parameter": "isTrainning", "mode": "isFalse"}]},
    {"from": "Cheer", "to": "Idle", "duration": 0.2, "exitTime": 2.0}
  ]
})json";

} // namespace

Result<std::shared_ptr<const AnimatorController>> HumanoidControllerLibrary::Load(std::string_view assetPath) {
    const std::string key(assetPath);
    if (auto it = m_Loaded.find(key); it != m_Loaded.end())
        return it->second;
    const std::filesystem::path file = m_AssetRoot / key;
    Result<AnimatorController> loaded = LoadAnimatorController(file);
    if (!loaded)
        return loaded.TakeError();
    if (Status clips = CheckHumanoidClips(*loaded); !clips)
        return Error{file.string() + ": " + clips.ErrorMessage()};
    auto shared = std::make_shared<const AnimatorController>(std::move(*loaded));
    m_Loaded.emplace(key, shared);
    return std::shared_ptr<const AnimatorController>(shared);
}

std::shared_ptr<const AnimatorController> HumanoidControllerLibrary::Default() {
    static const std::shared_ptr<const AnimatorController> s_Default = [] {
        Result<AnimatorController> parsed =
            ParseAnimatorController(nlohmann::json::parse(kDefaultController), "built-in humanoid controller");
        HH_ASSERT(parsed.Ok(), "the built-in humanoid controller must parse");
        HH_ASSERT(CheckHumanoidClips(*parsed).Ok(), "the built-in humanoid controller must play humanoid clips");
        return std::make_shared<const AnimatorController>(std::move(*parsed));
    }();
    return s_Default;
}

} // namespace hh
