/*
 * Loads small JSON scenes into a World and checks that component properties arrive, or that
 * loading fails with a message pointing at the exact spot. Load is the shared path: it registers
 * the render components, parses the text and instantiates the objects, and an error from parsing
 * or instantiating comes back in the same Result. SceneWith wraps a single component in a nested
 * scene, which fixes the JSON path the error tests expect. The last test adds a second file, the
 * animator controller, whose own errors must be carried along.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/Environment.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "support/TempDir.h"
#include "support/BadJsonCases.h"

namespace hh {
namespace {

// HH_TEST_ASSETS is a macro that the build has to supply.
const std::filesystem::path kAssets = HH_TEST_ASSETS;

/// A scene holding one object "Holder/Thing" with the given component.
std::string SceneWith(const std::string& component) {
    // Doubled braces are literal ones for fmt, and the single {} takes the component. Braces
    // inside the component text are safe from formatting because it is passed as an argument.
    return fmt::format(
        R"({{"objects": [{{"name": "Holder", "children": [{{"name": "Thing", "components": [{}]}}]}}]}})", component);
}

// The shirt colour is what the property test compares to see that the named palette reached the
// model.
HumanoidPalette Striped() {
    HumanoidPalette palette;
    palette.skin = {0.9f, 0.7f, 0.5f};
    palette.shirt = {0.1f, 0.2f, 0.9f};
    return palette;
}

/// The render components as a game registers them: with a default controller and a palette table.
void RegisterAsAGameDoes(World& world, const std::filesystem::path& assets) {
    // A HumanoidModel that names no controller falls back to this one. The error cases for
    // parameters and states below rely on it, as they give no controller and still need one to be
    // checked against.
    HumanoidAssets humanoids{.defaultController = "GameMain/Animators/Humanoid.json", .palettes = {}};
    humanoids.palettes.Add("striped", Striped());
    // Gives the assets away, so humanoids must not be used after this line.
    RegisterRenderComponents(world.Registry(), assets, std::move(humanoids));
}

// Callers pass a fresh world, since the types are registered on it here, and this has to happen
// before instantiation needs them. The name scene.json only labels error messages; the text comes
// from memory.
Result<std::vector<GameObject*>> Load(World& world, const std::string& text,
                                      const std::filesystem::path& assets = kAssets) {
    RegisterAsAGameDoes(world, assets);
    Result<ObjectTemplate> scene = ObjectTemplate::Parse(text, "scene.json");
    if (!scene)
        return scene.TakeError();
    return scene->InstantiateAll(world);
}

// Everything is read straight after loading, without a tick, so the values must be in place once
// instantiation returns. The scene mixes both forms of a range: the single speed 3 sets minimum
// and maximum alike, while lifetime gives the pair [0.2, 0.4].
TEST(RenderComponents, PropertiesReachTheComponents) {
    World world;
    const std::string text = R"({"objects": [
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "torus", "colour": "#ff0000",
                                        "emission": [0, 0.5, 0], "alpha": 0.5, "castsShadow": false}]},
        {"name": "Eye", "components": [{"type": "Camera", "fov": 35, "near": 0.5, "far": 80, "main": true}]},
        {"name": "Sky", "components": [{"type": "Environment", "sun": {"intensity": 1.5, "colour": "#ffffff"},
                                        "fog": {"enabled": false}, "shadow": {"halfExtent": 9}, "shadowFocus": "Box"}]},
        {"name": "Hero", "components": [{"type": "HumanoidModel", "controller": "GameMain/Animators/Humanoid.json",
                                         "palette": "striped", "growth": 1.5, "equipment": true,
                                         "parameters": {"isRunning": true}, "state": "Cheer"}]},
        {"name": "Title", "components": [{"type": "WorldLabel", "text": "Noob", "emHeight": 0.3, "offset": [0, 2, 0]}]},
        {"name": "Sparks", "components": [{"type": "ParticleEmitter", "rate": 12, "burst": 5, "speed": 3,
                                           "lifetime": [0.2, 0.4]}]}
    ]})";
    Result<std::vector<GameObject*>> objects = Load(world, text);
    // Has to stop the test on failure, as the lookups below use the found objects without a null
    // check.
    ASSERT_TRUE(objects) << objects.ErrorMessage();

    const auto* box = world.Find("Box")->GetComponent<MeshRenderer>();
    EXPECT_EQ(box->Mesh(), MeshIdOf(BuiltinMesh::Torus));
    // Exact comparison works because full and empty channels map to exactly 1 and 0.
    EXPECT_EQ(box->GetMaterial().baseColour, glm::vec3(1, 0, 0));
    EXPECT_EQ(box->GetMaterial().emission, glm::vec3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(box->GetMaterial().alpha, 0.5f);
    EXPECT_FALSE(box->CastsShadow());

    const auto* eye = world.Find("Eye")->GetComponent<SceneCamera>();
    EXPECT_FLOAT_EQ(eye->VerticalFov(), 35.0f);
    EXPECT_FLOAT_EQ(eye->FarPlane(), 80.0f);
    EXPECT_TRUE(eye->IsMain());

    const auto* sky = world.Find("Sky")->GetComponent<Environment>();
    EXPECT_FLOAT_EQ(sky->Sun().intensity, 1.5f);
    EXPECT_FALSE(sky->Fog().enabled);
    EXPECT_FLOAT_EQ(sky->Shadow().halfExtent, 9.0f);
    // The focus is kept as the path text from the scene, not as a pointer to the object.
    EXPECT_EQ(sky->ShadowFocusPath(), "Box");

    auto* hero = world.Find("Hero")->GetComponent<HumanoidModel>();
    EXPECT_FLOAT_EQ(hero->Rig().Growth(), 1.5f);
    EXPECT_TRUE(hero->Rig().EquipmentVisible());
    EXPECT_EQ(hero->Palette().shirt, Striped().shirt);
    // The scene sets isRunning and also names a state; the named state must be the current one at
    // this point even with the parameter set.
    EXPECT_TRUE(hero->GetAnimator().GetBool("isRunning"));
    EXPECT_EQ(hero->GetAnimator().CurrentStateName(), "Cheer");

    const auto* title = world.Find("Title")->GetComponent<WorldLabel>();
    EXPECT_EQ(title->Text(), "Noob");
    EXPECT_FLOAT_EQ(title->EmHeight(), 0.3f);
    EXPECT_EQ(title->Offset(), glm::vec3(0, 2, 0));

    const auto* sparks = world.Find("Sparks")->GetComponent<ParticleEmitter>();
    EXPECT_FLOAT_EQ(sparks->Rate(), 12.0f);
    EXPECT_EQ(sparks->BurstCount(), 5);
    // One number in the JSON fills both ends of the range.
    EXPECT_FLOAT_EQ(sparks->Settings().speedMin, 3.0f);
    EXPECT_FLOAT_EQ(sparks->Settings().speedMax, 3.0f);
    EXPECT_FLOAT_EQ(sparks->Settings().lifetimeMax, 0.4f);
}

// Each row pairs a component with the rest of the message expected after the common prefix. Nested
// properties lengthen the path, as in /sun/colour, and a pair in the wrong order is reported at
// its second member, as with far and end. The key strenght has to stay misspelt, since that is
// what makes it unknown.
TEST(RenderComponents, BadPropertiesNameTheFileAndJsonPath) {
    // Each error follows "scene.json: /objects/0/children/0/components/0".
    const test::BadJsonCase cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "cube"})", "/mesh: unknown mesh 'cube' (one of box, roundedBox"},
        {R"({"type": "MeshRenderer", "colour": "#ff00"})", "/colour: colour '#ff00' is not #rrggbb"},
        {R"({"type": "MeshRenderer", "shiny": true})", "/shiny: unknown property"},
        {R"({"type": "MeshRenderer", "alpha": 2})", "/alpha: must be within 0..1"},
        {R"({"type": "Camera", "fov": 0})", "/fov: must be between 1 and 179 degrees"},
        {R"({"type": "Camera", "near": 5, "far": 1})", "/far: must be beyond near"},
        {R"({"type": "Camera", "keepWidthAspect": -1})", "/keepWidthAspect: must be a width / height ratio above 0"},
        {R"({"type": "Camera", "maxFov": 200})", "/maxFov: must be between 1 and 179 degrees"},
        {R"({"type": "Environment", "sun": {"colour": 3}})", "/sun/colour: expected an array of 3 to 4 numbers"},
        {R"({"type": "Environment", "shadow": {"strenght": 1}})", "/shadow/strenght: unknown property"},
        {R"({"type": "Environment", "fog": {"start": 50, "end": 10}})", "/fog/end: must be beyond start"},
        {R"({"type": "Environment", "ambient": 1})", "/ambient: expected an object"},
        {R"({"type": "HumanoidModel", "palette": "villain"})", "/palette: unknown palette 'villain' (one of striped)"},
        {R"({"type": "HumanoidModel", "parameters": {"isFlying": true}})",
         "/parameters/isFlying: the controller has no such parameter"},
        {R"({"type": "HumanoidModel", "parameters": {"isRunning": 1}})",
         "/parameters/isRunning: expected true or false"},
        {R"({"type": "HumanoidModel", "state": "Swim"})", "/state: the controller has no state 'Swim'"},
        {R"({"type": "HumanoidModel", "growth": 0})", "/growth: must be above 0"},
        {R"({"type": "WorldLabel", "font": "Comic"})", "/font: no font file"},
        {R"({"type": "WorldLabel", "outlineWidth": 9})", "/outlineWidth: must be within 0..5"},
        {R"({"type": "ParticleEmitter", "speed": [3, 1]})", "/speed: needs 0 <= min <= max"},
        {R"({"type": "ParticleEmitter", "lifetime": "long"})", "/lifetime: expected a number or [min, max]"},
        {R"({"type": "ParticleEmitter", "spread": 270})", "/spread: must be within 0..180 degrees"},
    };
    // The prefix mirrors the nesting in SceneWith: object 0, its child 0, component 0. A change to
    // that scene's shape must be made here and in the controller test below as well.
    const test::BadJsonLoop loop{.fileName = "scene.json",
                                 .registerTypes = [](World& world) { RegisterAsAGameDoes(world, kAssets); },
                                 .wrap = [](std::string_view component) { return SceneWith(std::string(component)); },
                                 .expectedPrefix = "scene.json: /objects/0/children/0/components/0"};
    test::ExpectEachCaseFails(loop, cases);
}

TEST(RenderComponents, ABrokenControllerFileIsNamed) {
    test::TempDir assets;
    // Valid JSON with a well-formed state, so the error can only come from the check of the clip
    // name.
    test::WriteFile(assets / "Animators/Swim.json",
                    R"({"states": [{"name": "Swim", "clip": "swim", "length": 1}]})");
    // The array and the object stay open, so parsing itself fails.
    test::WriteFile(assets / "Animators/Broken.json", "{\"states\": [\n");
    struct Case {
        const char* controller;
        // Owns its text, because the expected message includes the temporary directory's path,
        // known only at run time.
        std::string expected;
    };
    const Case cases[] = {
        {"Animators/Missing.json", (assets / "Animators/Missing.json").string() + ": cannot open the file"},
        {"Animators/Broken.json", (assets / "Animators/Broken.json").string() + ": not valid JSON"},
        {"Animators/Swim.json",
         (assets / "Animators/Swim.json").string() + ": states[0].clip: 'swim' is not a humanoid clip"},
    };
    for (const Case& c : cases) {
        // A new world per row, as Load registers the component types each time.
        World world;
        Result<std::vector<GameObject*>> loaded =
            Load(world, SceneWith(fmt::format(R"({{"type": "HumanoidModel", "controller": "{}"}})", c.controller)),
                 assets.Path());
        ASSERT_FALSE(loaded) << c.controller;
        // Two locations are chained: first where the scene names the controller, then the
        // controller file with its own error. For the swim case that reads scene.json, the path
        // down to /controller, the full path of Swim.json, and states[0].clip.
        const std::string expected = "scene.json: /objects/0/children/0/components/0/controller: " + c.expected;
        // Searches for the text instead of comparing whole messages, so details may follow it,
        // such as the parser's own account of the bad JSON.
        EXPECT_NE(loaded.ErrorMessage().find(expected), std::string::npos)
            << loaded.ErrorMessage();
    }
}

} // namespace
} // namespace hh
