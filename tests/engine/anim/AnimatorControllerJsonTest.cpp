/*
 * Checks how JSON text becomes an AnimatorController, and which message comes back when it can't.
 * ParseAnimatorController takes JSON that is already parsed plus a source name that opens its
 * messages; LoadAnimatorController starts from a path and adds the failures of opening and parsing
 * the file. Both return a Result, so each test looks at success before it reads either the
 * controller or the error. Names in the JSON end up as indices into the state, parameter and
 * transition lists, and those indices are what the tests compare.
 */
#include "engine/anim/AnimatorControllerJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace hh {
namespace {

// Numbers that are checked differ from one another, so a value stored in the wrong field shows up.
// "Run" is deliberately the second state: a default index of 1 can't be confused with a plain
// first entry.
TEST(AnimatorControllerJson, ReadsEveryField) {
    const auto json = nlohmann::json::parse(R"({
      "parameters": [{"name": "isRunning", "type": "bool", "default": true},
                     {"name": "pace", "type": "float", "default": 1.5},
                     {"name": "jump", "type": "trigger"}],
      "defaultState": "Run",
      "states": [{"name": "Idle", "clip": "idle", "length": 3},
                 {"name": "Run", "clip": "run", "length": 0.6, "loop": false, "speed": 2, "speedParameter": "pace",
                  "events": [{"time": 0.9, "name": "Late"}, {"time": 0.1, "name": "Early"}]}],
      "transitions": [{"from": "Idle", "to": "Run", "duration": 0.15, "offset": 0.5, "exitTime": 0.8,
                       "conditions": [{"parameter": "pace", "mode": "greater", "threshold": 0.25}]},
                      {"anyState": true, "to": "Idle", "canTransitionToSelf": true,
                       "conditions": [{"parameter": "jump"}]}]})");
    Result<AnimatorController> controller = ParseAnimatorController(json, "hero.json");
    ASSERT_TRUE(controller) << controller.ErrorMessage();

    EXPECT_EQ(controller->DefaultState(), 1);
    EXPECT_EQ(controller->Parameters()[1].defaultValue, 1.5f);
    const AnimatorController::State& run = controller->States()[1];
    EXPECT_EQ(run.clip, "run");
    EXPECT_FALSE(run.loop);
    EXPECT_EQ(run.speed, 2.0f);
    // "pace" is the second parameter, so the name resolves to index 1.
    EXPECT_EQ(run.speedParameter, 1);
    ASSERT_EQ(run.events.size(), 2u);
    EXPECT_EQ(run.events[0].name, "Early") << "events are kept in time order";

    const AnimatorController::Transition& toRun = controller->Transitions()[0];
    EXPECT_EQ(toRun.from, 0);
    EXPECT_EQ(toRun.to, 1);
    EXPECT_EQ(toRun.exitTime, 0.8f);
    EXPECT_EQ(toRun.duration, 0.15f);
    EXPECT_EQ(toRun.offset, 0.5f);
    EXPECT_EQ(toRun.conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(toRun.conditions[0].threshold, 0.25f);
    // Transition 1 has no source state and is listed here by index, while transition 0 is listed
    // under its source state, Idle. The two lists together lead to both transitions.
    EXPECT_EQ(controller->AnyStateTransitions(), std::vector<int>{1});
    EXPECT_TRUE(controller->Transitions()[1].canTransitionToSelf);
    EXPECT_EQ(controller->States()[0].transitions, std::vector<int>{0});
}

// One rejected input: the text to parse and the start of the message it must give. The text has to
// be well-formed JSON, because the test parses it before the controller parser sees it.
struct BadCase {
    const char* json;
    const char* error;
};

TEST(AnimatorControllerJson, RejectsBadInputNamingThePlace) {
    // Each entry is meant to break one rule, with the rest filled in well enough not to trip
    // another. The transition to the undeclared 'B', for example, has an exitTime, so it isn't
    // turned down for lacking a condition or an exit time. The "stats" entry also shows that an
    // unknown key is reported ahead of the missing states.
    const BadCase cases[] = {
        {R"([])", "hero.json: (root): must be an object"},
        {R"({"states": []})", "hero.json: states: a controller needs at least one state"},
        {R"({"stats": []})", "hero.json: stats: unknown key"},
        {R"({"states": [{"name": "A", "clip": "a"}]})", "hero.json: states[0].length: is missing"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 0}]})", "hero.json: states[0].length: must be above 0"},
        {R"({"states": [{"name": "A", "clip": "a", "length": "1"}]})", "hero.json: states[0].length: must be a number"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1}, {"name": "A", "clip": "b", "length": 1}]})",
         "hero.json: states[1].name: 'A' is declared twice"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1, "events": [{"time": 1.5, "name": "E"}]}]})",
         "hero.json: states[0].events[0].time: must be within 0..1"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1, "speedParameter": "pace"}]})",
         "hero.json: states[0].speedParameter: no parameter 'pace'"},
        {R"({"parameters": [{"name": "p", "type": "string"}], "states": [{"name": "A", "clip": "a", "length": 1}]})",
         "hero.json: parameters[0].type: 'string' is not one of"},
        {R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], "states": [{"name": "A", "clip": "a", "length": 1}]})",
         "hero.json: parameters[0].default: a trigger has no default"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "hero.json: transitions[0].to: no state 'B'"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1}], "transitions": [{"to": "A", "exitTime": 1}]})",
         "hero.json: transitions[0]: needs exactly one of"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
         "hero.json: transitions[0]: needs a condition or an exit time"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A", "clip": "a", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "b", "mode": "greater"}]}]})",
         "hero.json: transitions[0].conditions[0].mode: does not apply to parameter 'b'"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "go"}]}]})",
         "hero.json: transitions[0].conditions[0].parameter: no parameter 'go'"},
        {R"({"states": [{"name": "A", "clip": "a", "length": 1}], "defaultState": "Z"})",
         "hero.json: defaultState: no state 'Z'"},
    };
    for (const BadCase& c : cases) {
        Result<AnimatorController> controller = ParseAnimatorController(nlohmann::json::parse(c.json), "hero.json");
        ASSERT_FALSE(controller) << c.json;
        // rfind with position 0 can match only at the start, so this is a prefix test. Expected
        // texts may stop early, as "is not one of" does before the list of allowed types.
        EXPECT_EQ(controller.ErrorMessage().rfind(c.error, 0), 0u)
            << "got: " << controller.ErrorMessage() << "\nwanted: " << c.error;
    }
}

TEST(AnimatorControllerJson, LoadNamesTheFileAndTheLineOfBrokenJson) {
    test::TempDir dir;
    // The doubled comma sits on the third line of the text, which is the line the message must
    // give.
    test::WriteFile(dir / "hero.json", "{\n  \"states\": [\n    {\"name\": \"A\",,}\n  ]\n}\n");
    Result<AnimatorController> broken = LoadAnimatorController(dir / "hero.json");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.ErrorMessage().find((dir / "hero.json").string()), std::string::npos) << broken.ErrorMessage();
    EXPECT_NE(broken.ErrorMessage().find("line 3"), std::string::npos) << broken.ErrorMessage();

    // 1e999 is well-formed as a number but too large for a double. The library reports that as a
    // range error instead of a syntax error, and it must still come back as a failed Result that
    // quotes the number. The absent "clip" doesn't matter, as parsing stops first.
    test::WriteFile(dir / "huge.json", "{\"states\": [{\"name\": \"A\", \"length\": 1e999}]}");
    Result<AnimatorController> huge = LoadAnimatorController(dir / "huge.json");
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.ErrorMessage().find("huge.json: not valid JSON"), std::string::npos) << huge.ErrorMessage();
    EXPECT_NE(huge.ErrorMessage().find("1e999"), std::string::npos) << huge.ErrorMessage();

    Result<AnimatorController> missing = LoadAnimatorController(dir / "none.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("none.json: cannot open the file"), std::string::npos);
}

} // namespace
} // namespace hh
