/*
 * Checks that JSON templates become live object hierarchies, and that bad input fails with a
 * message naming the file and the place. Text is parsed first, then instantiated into a world
 * whose registry must already know the component types used. Spinner is a small component that
 * exercises the reading of properties and a link to another object, which is resolved after the
 * hierarchy exists but before Awake.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "support/BadJsonCases.h"

namespace hh {
namespace {

class Spinner : public Behaviour {
public:
    float speed = 0.0f;
    GameObject* target = nullptr;
    bool targetKnownAtAwake = false;

protected:
    // Captures whether the link was already set at this moment; checking target after
    // instantiation could not tell a link resolved too late.
    void Awake() override { targetKnownAtAwake = target != nullptr; }
};

// Types belong to a world's registry, so each world that instantiates a Spinner needs this call
// first.
void RegisterSpinner(World& world) {
    world.Registry().RegisterType<Spinner>(
        "Spinner", [](Spinner& s, const nlohmann::json& p, const LoadContext& at) -> Status {
            if (Status st = RejectUnknownKeys(p, {"speed", "target"}, at); !st)
                return st;
            if (Status st = ReadProperty(p, "speed", s.speed, at); !st)
                return st;
            std::string path;
            if (Status st = ReadProperty(p, "target", path, at); !st)
                return st;
            // The named object may be built later than this component: Body links to Head, which
            // is listed after it. The lookup is therefore deferred, and path and at are captured
            // by copy because both are gone from this scope when it runs. An empty path means no
            // link, and target stays null.
            if (!path.empty())
                at.Defer([&s, path, at](GameObject& root) -> Status {
                    // The path is relative to the template's root. A null result becomes a failure
                    // under the "target" key, which gives the message its place, such as
                    // /components/0/target.
                    s.target = root.Find(path);
                    return s.target ? Status{} : at.Fail("target", "no object at '" + path + "'");
                });
            return {};
        });
}

TEST(ObjectTemplate, BuildsHierarchyTransformsAndComponents) {
    World world;
    RegisterSpinner(world);
    auto parsed = ObjectTemplate::Parse(R"({
        "name": "Player", "position": [1, 2, 3], "scale": 2,
        "children": [
            {"name": "Body", "rotation": [0, 90, 0],
             "components": [{"type": "Spinner", "speed": 4.5, "target": "Head"}]},
            {"name": "Head", "active": false}
        ]})",
                                        "player.json");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    auto root = parsed->Instantiate(world);
    ASSERT_TRUE(root) << root.ErrorMessage();
    // The first star unwraps the result, the second the pointer in it; the assertion above has to
    // come first.
    GameObject& player = **root;
    EXPECT_EQ(player.Name(), "Player");
    EXPECT_EQ(player.GetTransform().Position(), glm::vec3(1, 2, 3));
    GameObject* body = player.Find("Body");
    ASSERT_NE(body, nullptr);
    auto* spinner = body->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 4.5f);
    EXPECT_EQ(spinner->target, player.Find("Head"));
    EXPECT_TRUE(spinner->targetKnownAtAwake) << "links resolve before behaviours wake";
    // Find returns inactive objects too, otherwise this would dereference null.
    EXPECT_FALSE(player.Find("Head")->ActiveSelf());
    // Forward is +z when unrotated, and a yaw of 90 degrees turns it to +x.
    const glm::vec3 forward = body->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_EQ(world.Find("Player/Body"), body);
}

TEST(ObjectTemplate, BadInputNamesFileAndPlace) {
    const test::BadJsonCase cases[] = {
        {"{\n  \"name\": \"A\",\n  \"children\": [\n}", "bad.json:4:1: invalid JSON"},
        {R"({"name": "A", "scale": [1e999, 1, 1]})", "bad.json: invalid JSON: number overflow parsing '1e999'"},
        {R"({"name": "A", "colour": 1})", "bad.json: /colour: unknown property"},
        {R"({"name": ""})", "bad.json: /name: every object needs a non-empty name"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "bad.json: /children/0/components/0/type: unknown component type 'Nope'"},
        {R"({"name": "A", "components": [{"type": "Spinner", "speed": "fast"}]})",
         "bad.json: /components/0/speed: expected a number"},
        {R"({"name": "A", "components": [{"type": "Spinner", "target": "Missing"}]})",
         "bad.json: /components/0/target: no object at 'Missing'"},
        {R"({"name": "A", "layer": "Lava"})", "bad.json: /layer: unknown layer 'Lava'"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "position": [1, 2]}]})",
         "bad.json: /objects/1/position: expected an array of 3 numbers"},
    };
    const test::BadJsonLoop loop{
        .fileName = "bad.json", .registerTypes = RegisterSpinner, .wrap = {}, .expectedPrefix = {}};
    test::ExpectEachCaseFails(loop, cases);
}

TEST(ObjectTemplate, SceneFileBuildsEveryRoot) {
    World world;
    auto scene = ObjectTemplate::Parse(R"({"objects": [{"name": "Ground"}, {"name": "Sun"}]})", "level.scene.json");
    ASSERT_TRUE(scene);
    auto roots = scene->InstantiateAll(world);
    ASSERT_TRUE(roots);
    world.Tick(0.0f);
    ASSERT_EQ(world.Roots().size(), 2u);
    EXPECT_EQ(world.Roots()[0]->Name(), "Ground");
    EXPECT_EQ(world.Roots()[1]->Name(), "Sun");
}

} // namespace
} // namespace hh
