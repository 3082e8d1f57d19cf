#pragma once
#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"

namespace hh {

/// Reads a controller from its JSON form; errors start with `source` and give the JSON path.
///
/// {"parameters": [{"name": "isRunning", "type": "bool", "default": false}, ...],
///  "defaultState": "Idle",
///  "states": [{"name": "Idle", "clip": "idle", "length": 3, "loop": true, "speed": 1,
///              "speedParameter": "runSpeed", "events": [{"time": 0.9, "name": "Rep"}]}, ...],
///  "transitions": [{"from": "Idle" | "anyState": true, "to": "Run", "duration": 0.15,
///                   "conditions": [{"parameter": "isRunning", "mode": "isTrue"}],
///                   "exitTime": 0.9, "offset": 0, "canTransitionToSelf": false}, ...]}
///
/// Types: bool, float, int, trigger. Modes: isTrue (the default), isFalse, greater, less, equals,
/// notEquals, with "threshold" for the comparisons. Unknown keys are errors, so typos show.
Result<AnimatorController> ParseAnimatorController(const nlohmann::json& json, std::string_view source);

/// Reads and parses a controller file; errors name the file.
Result<AnimatorController> LoadAnimatorController(const std::filesystem::path& file);

} // namespace hh
