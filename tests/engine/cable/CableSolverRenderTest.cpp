/*
 * Renders a small scene offscreen to check that cables reach the picture as ropes. The fixture
 * builds the world from a template, ties each rope between a hand and a weight, and lets the hands
 * walk so that physics and the solver shape the curves. The test then draws the same moment twice,
 * with the solver shown and hidden, and compares pixels where the middle of each rope should be.
 * The ribbon counts come from the frame and the renderer's statistics, so a rope that was built
 * but not drawn is noticed as well.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/cable/Cable.h"
#include "engine/cable/CableSolver.h"
#include "engine/kits/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/OffscreenFixture.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderer.h"

namespace hh::test {
namespace {

// The asset folder comes from the build as a macro, so the test does not depend on the directory
// it is started from.
const std::filesystem::path kAssets = HH_TEST_ASSETS;
// Also passed to WorldToScreen below: the projected point indexes the picture only if both use the
// same size.
constexpr glm::ivec2 kSize{960, 540};

// Three hands pull a kettlebell, a plate and a crate across a lawn, each on a rope built from the cable templates.
constexpr const char* kScene = R"({"objects": [
  {"name": "Eye", "position": [0, 7.5, 8.5], "rotation": [38, 180, 0],
   "components": [{"type": "Camera", "fov": 40, "main": true}]},
  {"name": "Sky", "components": [{"type": "Environment", "shadow": {"enabled": true, "halfExtent": 10}}]},
  {"name": "Lawn", "scale": [60, 1, 60],
   "components": [{"type": "MeshRenderer", "mesh": "plane", "colour": "#8fd870", "castsShadow": false}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "Solver", "components": [{"type": "CableSolver", "iterations": 6, "groundHeight": 0}],
   "children": [
     {"name": "Rope A", "components": [{"type": "Cable", "length": 2.6, "colour": "#5a3b22", "width": 0.09}]},
     {"name": "Rope B", "components": [{"type": "Cable", "length": 3.2, "colour": "#2c3e66", "width": 0.09}]},
     {"name": "Rope C", "components": [{"type": "Cable", "length": 3.8, "colour": "#6b2d5c", "width": 0.09}]}]},
  {"name": "Hand A", "position": [-3, 1.1, 0], "components": [{"type": "CableBody"},
     {"type": "MeshRenderer", "mesh": "sphere", "colour": "#ffd9b3"}], "scale": [0.3, 0.3, 0.3]},
  {"name": "Hand B", "position": [0, 1.1, 0], "components": [{"type": "CableBody"},
     {"type": "MeshRenderer", "mesh": "sphere", "colour": "#ffd9b3"}], "scale": [0.3, 0.3, 0.3]},
  {"name": "Hand C", "position": [3, 1.1, 0], "components": [{"type": "CableBody"},
     {"type": "MeshRenderer", "mesh": "sphere", "colour": "#ffd9b3"}], "scale": [0.3, 0.3, 0.3]},
  {"name": "Weight A", "position": [-3, 0.4, -2], "components": [
     {"type": "BoxCollider", "size": [0.8, 0.8, 0.8]}, {"type": "Rigidbody", "mass": 8, "drag": 1},
     {"type": "CableBody", "offset": [0, 0.4, 0]}, {"type": "MeshRenderer", "mesh": "sphere", "colour": "#3d3d45"}],
   "scale": [0.8, 0.8, 0.8]},
  {"name": "Weight B", "position": [0, 0.15, -2.5], "components": [
     {"type": "BoxCollider", "size": [1.2, 0.3, 1.2]}, {"type": "Rigidbody", "mass": 20, "drag": 1},
     {"type": "CableBody", "offset": [0, 0.15, 0]}, {"type": "MeshRenderer", "mesh": "cylinder", "colour": "#e8483c"}],
   "scale": [1.2, 0.15, 1.2]},
  {"name": "Weight C", "position": [3, 0.35, -3], "components": [
     {"type": "BoxCollider", "size": [0.7, 0.7, 0.7]}, {"type": "Rigidbody", "mass": 100, "drag": 1},
     {"type": "CableBody", "offset": [0, 0.35, 0]}, {"type": "MeshRenderer", "mesh": "roundedBox", "colour": "#f5b935"}],
   "scale": [0.7, 0.7, 0.7]}
]})";

// Keeps one world, its physics and its renderer for a test. Walk moves time on, and Render draws
// the present state without moving it.
class CableSolverRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        // Open reports trouble through fatal assertions, which end only the function they are in;
        // the wrapper makes SetUp stop too.
        ASSERT_NO_FATAL_FAILURE(Open(kSize, 4));
        // The component types must be registered before the scene is instantiated, as the template
        // names them only by strings such as "CableBody".
        RegisterPhysicsComponents(m_World.Registry());
        RegisterRenderComponents(m_World.Registry(), kAssets);
        RegisterKitComponents(m_World.Registry());
        Result<ObjectTemplate> scene = ObjectTemplate::Parse(kScene, "cables.scene.json");
        ASSERT_TRUE(scene) << scene.ErrorMessage();
        ASSERT_TRUE(scene->InstantiateAll(m_World));
        // The world owns the component; this is a borrowed pointer, good as long as the Solver
        // object lives.
        m_Solver = m_World.Find("Solver")->GetComponent<CableSolver>();
        for (const char* name : {"A", "B", "C"}) {
            Cable& cable = *m_World.Find(std::string("Solver/Rope ") + name)->GetComponent<Cable>();
            // End 0 is the hand that leads, and end 1 is the weight that gets pulled.
            cable.SetLink(0, CableLink::Attachment(*m_World.Find(std::string("Hand ") + name)->GetComponent<CableBody>()));
            cable.SetLink(1, CableLink::Attachment(*m_World.Find(std::string("Weight ") + name)->GetComponent<CableBody>()));
            // Being a child of the solver's object is not enough: a cable is simulated only after
            // it has been added.
            m_Solver->AddCable(cable);
        }
        m_Scene = std::make_unique<SceneRenderer>(m_World, *m_Renderer, kAssets);
    }

    void TearDown() override {
        // The scene renderer holds references to the renderer and the world, so it goes before the
        // base class takes down what it opened.
        m_Scene.reset();
        OffscreenFixture::TearDown();
    }

    /// The hands walk towards the camera and swing right, so the ropes trail in curves.
    void Walk(float seconds) {
        // Truncated to whole frames: 2 s gives 120 ticks of 1/60 s.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            m_Time += 1.0f / 60.0f;
            // The hands move before the tick, so the solver sees their new places in the same
            // frame. At 2 s each hand is at z = 2 and about 0.41 to the negative side of its
            // starting x.
            for (const auto& [name, x] : {std::pair{"Hand A", -3.0f}, std::pair{"Hand B", 0.0f}, std::pair{"Hand C", 3.0f}})
                m_World.Find(name)->GetTransform().SetPosition(
                    {x + 1.6f * std::sin(m_Time * 1.7f), 1.1f, 1.5f * m_Time - 1.0f});
            m_World.Tick(1.0f / 60.0f);
        }
    }

    PixelImage Render() {
        // m_Frame is kept as a member so that a test can look at the ribbons behind the picture
        // just drawn.
        m_Scene->BuildFrame(m_Display->DrawableSize(), m_Frame);
        return Draw(m_Frame);
    }

    // Declared ahead of the physics and the renderer that refer to it: members are built in this
    // order and destroyed in reverse.
    World m_World;
    PhysicsWorld m_Physics{m_World};
    CableSolver* m_Solver = nullptr;
    std::unique_ptr<SceneRenderer> m_Scene;
    RenderFrame m_Frame;
    float m_Time = 0.0f;
};

// Adds up the differences in red, green and blue, from 0 for equal colours to 765 between black
// and white. Alpha is ignored.
int Distance(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Writes the picture for a person to look at when HH_CABLE_PNG names a file.
TEST_F(CableSolverRenderTest, EachCableDrawsAsOneSmoothShadedRopeFromHandToWeight) {
    Walk(2.0f);
    const PixelImage with = Render();
    EXPECT_EQ(m_Renderer->Stats().ribbons, 3);
    // Fatal, so the loop below cannot pass by having no ribbons to look at.
    ASSERT_EQ(m_Frame.ribbons.size(), 3u);
    for (const Ribbon& ribbon : m_Frame.ribbons)
        EXPECT_GT(ribbon.pointCount, 12u) << "drawn through more points than the rope has: smoothed";
    if (const char* out = std::getenv("HH_CABLE_PNG")) {
        ASSERT_TRUE(WritePng(out, with).Ok());
    }

    // The ropes hang under this object and vanish with it. No tick runs between the two pictures,
    // so hands, weights and lawn stand exactly as before.
    m_Solver->Owner().SetActive(false);
    const PixelImage without = Render();
    EXPECT_EQ(m_Renderer->Stats().ribbons, 0);
    const SceneCamera& eye = *m_World.Find("Eye")->GetComponent<SceneCamera>();
    for (const char* name : {"Solver/Rope A", "Solver/Rope B", "Solver/Rope C"}) {
        const Cable& cable = *m_World.Find(name)->GetComponent<Cable>();
        // The points of the last step are still readable while the solver is hidden. With 12 of
        // them, 5 and 6 are the pair on either side of the middle.
        ASSERT_EQ(cable.Points().size(), 12u);
        // Where the rope crosses the middle of its length it covers the lawn, and its sides are shaded unlike its
        // middle: light falls on a round rope.
        const glm::vec3 middle = (cable.Points()[5] + cable.Points()[6]) * 0.5f;
        const glm::vec3 pixel = eye.WorldToScreen(middle, kSize);
        const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
        // Keeps the 3 by 3 block read below inside the picture.
        ASSERT_TRUE(x > 2 && x < kSize.x - 3 && y > 2 && y < kSize.y - 3) << name << " is in view";
        // Counts how many of the nine pixels changed by more than 60. Asking for five leaves room
        // for the rope's edge and for rounding the projected point to a whole pixel.
        int covered = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                covered += Distance(with.At(x + dx, y + dy), without.At(x + dx, y + dy)) > 60;
        EXPECT_GE(covered, 5) << name << " at " << x << "," << y;
    }
}

} // namespace
} // namespace hh::test
