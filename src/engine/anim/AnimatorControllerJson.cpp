/*
 * Turns JSON into a checked AnimatorController in two stages. The readers first copy the tree into
 * an AnimatorControllerDesc, checking keys, value types and enum words; AnimatorController::Create
 * then checks that description as a whole. Each reader is handed the JSON path of its node, so a
 * failure deep in the tree can say where it arose. Failures travel up as a thrown JsonError until
 * ParseAnimatorController turns them into an Error prefixed with the source, and the file loader
 * goes through that same function.
 */
#include "engine/anim/AnimatorControllerJson.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hh {
namespace {

using nlohmann::json;

// Thrown inside this file only and turned into the Result at the entry points.
struct JsonError {
    // Holds the JSON path and the fault, without the source, which the readers do not know.
    std::string message;
};

// Being noreturn lets ParameterType and ConditionMode end in a call to this without a return
// value.
[[noreturn]] void Fail(const std::string& path, std::string_view what) {
    throw JsonError{fmt::format("{}: {}", path, what)};
}

// The root has an empty path, so "states" stays "states" rather than ".states", while "states[2]"
// and "length" give "states[2].length".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// Rejects unknown keys only; absent ones are left to the field helpers. A new field must be added
// to its reader's key list, or files that use it are refused.
void CheckObject(const json& node, const std::string& path, std::initializer_list<std::string_view> keys) {
    if (!node.is_object())
        Fail(path.empty() ? "(root)" : path, "must be an object");
    for (const auto& [key, value] : node.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail(Join(path, key), "unknown key");
}

// The pointer refers into `node`, so it lasts no longer than that value. A key set to null counts
// as present and then fails the caller's type check instead of taking the fallback.
const json* Find(const json& node, std::string_view key) {
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// `required` concerns only absence: an empty string passes. An absent optional key also yields an
// empty string, so callers cannot tell the two apart.
std::string String(const json& node, std::string_view key, const std::string& path, bool required) {
    const json* value = Find(node, key);
    if (!value) {
        if (required)
            Fail(Join(path, key), "is missing");
        return {};
    }
    if (!value->is_string())
        Fail(Join(path, key), "must be a string");
    return value->get<std::string>();
}

// Takes integers as well as decimals. The fallback covers absence alone; a value of the wrong type
// is an error.
float Number(const json& node, std::string_view key, const std::string& path, float fallback) {
    const json* value = Find(node, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        Fail(Join(path, key), "must be a number");
    return value->get<float>();
}

bool Bool(const json& node, std::string_view key, const std::string& path, bool fallback) {
    const json* value = Find(node, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        Fail(Join(path, key), "must be true or false");
    return value->get<bool>();
}

const json& Array(const json& node, std::string_view key, const std::string& path) {
    static const json s_Empty = json::array();
    const json* value = Find(node, key);
    if (!value)
        return s_Empty;
    if (!value->is_array())
        Fail(Join(path, key), "must be an array");
    return *value;
}

// Matching is exact and case-sensitive, so "Bool" fails.
AnimatorParameterType ParameterType(const std::string& name, const std::string& path) {
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    Fail(path, fmt::format("'{}' is not one of bool, float, int, trigger", name));
}

AnimatorConditionMode ConditionMode(const std::string& name, const std::string& path) {
    // String returns an empty name when "mode" is absent, which is how the default mode gets
    // chosen.
    if (name.empty() || name == "isTrue") return AnimatorConditionMode::IsTrue;
    if (name == "isFalse") return AnimatorConditionMode::IsFalse;
    if (name == "greater") return AnimatorConditionMode::Greater;
    if (name == "less") return AnimatorConditionMode::Less;
    if (name == "equals") return AnimatorConditionMode::Equals;
    if (name == "notEquals") return AnimatorConditionMode::NotEquals;
    Fail(path, fmt::format("'{}' is not one of isTrue, isFalse, greater, less, equals, notEquals", name));
}

AnimatorParameterDesc ReadParameter(const json& node, const std::string& path) {
    CheckObject(node, path, {"name", "type", "default"});
    AnimatorParameterDesc parameter;
    parameter.name = String(node, "name", path, true);
    parameter.type = ParameterType(String(node, "type", path, true), Join(path, "type"));
    // The type has to be read before this point, as it decides which defaults are allowed.
    if (const json* value = Find(node, "default")) {
        if (parameter.type == AnimatorParameterType::Trigger)
            Fail(Join(path, "default"), "a trigger has no default");
        // A bool is stored as 1 or 0 because defaultValue is a float. For an int, 2 passes but 2.0
        // is refused, since the JSON library keeps it as a floating-point number.
        if (parameter.type == AnimatorParameterType::Bool)
            parameter.defaultValue = Bool(node, "default", path, false) ? 1.0f : 0.0f;
        else if (parameter.type == AnimatorParameterType::Int && !value->is_number_integer())
            Fail(Join(path, "default"), "must be an integer");
        else
            parameter.defaultValue = Number(node, "default", path, 0.0f);
    }
    return parameter;
}

AnimatorStateDesc ReadState(const json& node, const std::string& path) {
    CheckObject(node, path, {"name", "clip", "length", "loop", "speed", "speedParameter", "events"});
    AnimatorStateDesc state;
    state.name = String(node, "name", path, true);
    state.clip = String(node, "clip", path, true);
    // Number would quietly return its fallback for an absent key, so a required number needs its
    // own presence check.
    if (!Find(node, "length"))
        Fail(Join(path, "length"), "is missing");
    state.length = Number(node, "length", path, 0.0f);
    state.loop = Bool(node, "loop", path, true);
    state.speed = Number(node, "speed", path, 1.0f);
    state.speedParameter = String(node, "speedParameter", path, false);
    const json& events = Array(node, "events", path);
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string at = fmt::format("{}.events[{}]", path, i);
        CheckObject(events[i], at, {"time", "name"});
        if (!Find(events[i], "time"))
            Fail(Join(at, "time"), "is missing");
        state.events.push_back({Number(events[i], "time", at, 0.0f), String(events[i], "name", at, true)});
    }
    return state;
}

AnimatorTransitionDesc ReadTransition(const json& node, const std::string& path) {
    CheckObject(node, path,
                {"from", "anyState", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimatorTransitionDesc transition;
    transition.fromAnyState = Bool(node, "anyState", path, false);
    transition.from = String(node, "from", path, false);
    // The two sides are equal when both sources are given (true == true) or neither is (false ==
    // false). "anyState": false beside a "from" gives false == true and passes.
    if (transition.fromAnyState == !transition.from.empty())
        Fail(path, "needs exactly one of \"from\" and \"anyState\": true");
    transition.to = String(node, "to", path, true);
    // Left unset when absent, because an exit time of 0 is a value of its own and differs from
    // having none.
    if (Find(node, "exitTime"))
        transition.exitTime = Number(node, "exitTime", path, 0.0f);
    transition.duration = Number(node, "duration", path, 0.0f);
    transition.offset = Number(node, "offset", path, 0.0f);
    transition.canTransitionToSelf = Bool(node, "canTransitionToSelf", path, false);
    const json& conditions = Array(node, "conditions", path);
    for (size_t i = 0; i < conditions.size(); ++i) {
        const std::string at = fmt::format("{}.conditions[{}]", path, i);
        CheckObject(conditions[i], at, {"parameter", "mode", "threshold"});
        AnimatorConditionDesc condition;
        condition.parameter = String(conditions[i], "parameter", at, true);
        condition.mode = ConditionMode(String(conditions[i], "mode", at, false), Join(at, "mode"));
        condition.threshold = Number(conditions[i], "threshold", at, 0.0f);
        transition.conditions.push_back(std::move(condition));
    }
    return transition;
}

// Entries are appended in file order, so index 2 in the description is also states[2] in the JSON,
// and an index in an error from Create points at the right entry.
AnimatorControllerDesc ReadController(const json& root) {
    CheckObject(root, "", {"parameters", "defaultState", "states", "transitions"});
    AnimatorControllerDesc desc;
    const json& parameters = Array(root, "parameters", "");
    for (size_t i = 0; i < parameters.size(); ++i)
        desc.parameters.push_back(ReadParameter(parameters[i], fmt::format("parameters[{}]", i)));
    const json& states = Array(root, "states", "");
    for (size_t i = 0; i < states.size(); ++i)
        desc.states.push_back(ReadState(states[i], fmt::format("states[{}]", i)));
    const json& transitions = Array(root, "transitions", "");
    for (size_t i = 0; i < transitions.size(); ++i)
        desc.transitions.push_back(ReadTransition(transitions[i], fmt::format("transitions[{}]", i)));
    desc.defaultState = String(root, "defaultState", "", false);
    return desc;
}

} // namespace

Result<AnimatorController> ParseAnimatorController(const json& json, std::string_view source) {
    AnimatorControllerDesc desc;
    try {
        desc = ReadController(json);
    } catch (const JsonError& error) {
        return Error{fmt::format("{}: {}", source, error.message)};
    }
    // Create reports through its Result instead of throwing, so its message gets the source prefix
    // separately here.
    Result<AnimatorController> controller = AnimatorController::Create(desc);
    if (!controller)
        return Error{fmt::format("{}: {}", source, controller.ErrorMessage())};
    return controller;
}

Result<AnimatorController> LoadAnimatorController(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream)
        return Error{fmt::format("{}: cannot open the file", file.string())};
    json root;
    try {
        // Parsing happens before ParseAnimatorController is entered, so the library's exceptions
        // have to be caught here. An empty file also ends up in the handler, as it holds no JSON
        // value.
        root = json::parse(stream);
    } catch (const json::exception& error) {
        // A syntax error's message carries the line and column; a number beyond a double's range quotes it.
        return Error{fmt::format("{}: not valid JSON: {}", file.string(), error.what())};
    }
    return ParseAnimatorController(root, file.string());
}

} // namespace hh
