// This file replaces the global operator new and delete as a matched malloc/free pair, which GCC cannot see
// where it inlines the standard allocators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/Environment.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/RibbonSource.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WorldLabel.h"

// Counts heap allocations on this thread while armed, so a test can tell a warm frame allocates nothing.
namespace {
// Thread-local, so another thread's allocations neither change the count nor race on it. The flag
// is raised only around the call being measured, and both operators that reach malloc check it.
thread_local bool t_CountAllocations = false;
thread_local int t_Allocations = 0;
} // namespace

// The throwing array form forwards here, so an array allocation is counted once, by this function.
void* operator new(std::size_t size) {
    if (t_CountAllocations)
        ++t_Allocations;
    // malloc(0) may return null, which the throw below would take for exhausted memory, while
    // operator new must give a usable pointer for size 0. Asking for one byte keeps the two cases
    // apart.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// Every form must be replaced together: a sanitizer pairs the library's nothrow or array new with our delete and
// reports the mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_CountAllocations)
        ++t_Allocations;
    // Failure is reported as null instead of an exception, because this form is noexcept: a throw
    // from here would terminate the test program.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
// Each delete form ends in free, matching the malloc behind each new form. free accepts null, as a
// delete has to, and the sized forms can ignore their size because malloc keeps track of it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace hh {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;
constexpr glm::ivec2 kViewport{640, 360};

// GoogleTest constructs a new fixture for each test, so no objects, ribbon sources or frame
// contents carry over. A test normally calls Load once, changes the world, then calls Build and
// checks the frame it returns.
class SceneRendererTest : public ::testing::Test {
protected:
    // Runs before the test body, so the component types are registered by the time Load
    // instantiates a scene that refers to them by their "type" names.
    void SetUp() override {
        HumanoidAssets humanoids;
        humanoids.defaultController = "GameMain/Animators/Humanoid.json";
        RegisterRenderComponents(m_World.Registry(), kAssets, std::move(humanoids));
    }

    // ASSERT_* leaves only the function it stands in, so a failure here would not stop the test by
    // itself; that is why callers wrap Load in ASSERT_NO_FATAL_FAILURE. The return type has to be
    // void for the same reason, since ASSERT_* returns without a value.
    void Load(const char* text) {
        Result<ObjectTemplate> scene = ObjectTemplate::Parse(text, "scene.json");
        ASSERT_TRUE(scene) << scene.ErrorMessage();
        Result<std::vector<GameObject*>> objects = scene->InstantiateAll(m_World);
        ASSERT_TRUE(objects) << objects.ErrorMessage();
        m_World.Tick(1.0f / 60.0f);
    }

    // The result refers to the one m_Frame, which the next Build fills again. Finish checking a
    // reference held from an earlier call before building once more. Reusing the frame is also
    // what lets its vectors keep their capacity between builds.
    const RenderFrame& Build() {
        m_Scene.BuildFrame(kViewport, m_Frame);
        return m_Frame;
    }

    // Declaration order matters: m_Scene is constructed from m_World and m_Renderer, so both must
    // come before it. Members are destroyed in reverse, so the scene renderer also goes before the
    // two it was given.
    World m_World;
    NullRenderer m_Renderer;
    SceneRenderer m_Scene{m_World, m_Renderer, kAssets};
    RenderFrame m_Frame;
};

// Six mesh renderers in all: A, B and B1 are shown, while Off, Child and Grandchild are hidden
// because Off is inactive. Child and Grandchild are not switched off themselves, so activating Off
// alone brings back all three.
constexpr const char* kBoxes = R"({"objects": [
    {"name": "Eye", "position": [0, 10, 10], "rotation": [45, 180, 0], "components": [{"type": "Camera"}]},
    {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "sphere"}],
     "children": [{"name": "B1", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "MeshRenderer"}],
     "children": [{"name": "Child", "components": [{"type": "MeshRenderer"}],
                   "children": [{"name": "Grandchild", "components": [{"type": "MeshRenderer"}]}]}]}
]})";

TEST_F(SceneRendererTest, DrawsOnlyObjectsActiveInTheHierarchy) {
    ASSERT_NO_FATAL_FAILURE(Load(kBoxes));
    EXPECT_EQ(Build().meshes.size(), 3u) << "A, B and B1; the inactive subtree is skipped";

    m_World.Find("Off")->SetActive(true);
    EXPECT_EQ(Build().meshes.size(), 6u);
    // Leaves A, B, B1 and Off, so 4 of the 6.
    m_World.Find("Off/Child")->SetActive(false);
    EXPECT_EQ(Build().meshes.size(), 4u) << "Child and Grandchild go with their parent";
    // Disabling a component is narrower than deactivating its object: B's own mesh goes but B1
    // stays, leaving A, B1 and Off.
    m_World.Find("B")->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Build().meshes.size(), 3u) << "a disabled renderer draws nothing, its children still do";
}

TEST_F(SceneRendererTest, FollowsObjectsCreatedAndDestroyed) {
    ASSERT_NO_FATAL_FAILURE(Load(kBoxes));
    ASSERT_EQ(Build().meshes.size(), 3u);

    // B takes its child B1 with it, so the count falls from 3 to 1 and only A is left.
    m_World.Destroy(*m_World.Find("B"));
    m_World.Tick(1.0f / 60.0f);
    EXPECT_EQ(Build().meshes.size(), 1u);

    GameObject& late = m_World.CreateObject("Late");
    late.GetTransform().SetLocalPosition({4, 0, 0});
    late.AddComponent<MeshRenderer>().SetMesh(BuiltinMesh::Capsule);
    // Late was created after the scene was first drawn and is expected last in the list, so back()
    // is its mesh. Column 3 of the world matrix holds the translation.
    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_EQ(frame.meshes.back().mesh, MeshIdOf(BuiltinMesh::Capsule));
    EXPECT_EQ(glm::vec3(frame.meshes.back().world[3]), glm::vec3(4, 0, 0));

    // A component added to an object that was already drawn.
    m_World.Find("A")->AddComponent<SceneCamera>().SetMain(true);
    // Eye was the only camera until now and stands at (0, 10, 10), whereas A was given no
    // position, so a match shows that the frame switched to the new main camera.
    EXPECT_EQ(Build().camera.position, m_World.Find("A")->GetTransform().Position());
}

// Side comes first in the scene, so simply picking the first camera would fail here; Main has to
// win through its "main" flag. The different fields of view, 30 and 45, show which camera a frame
// was built from.
TEST_F(SceneRendererTest, DrawsThroughTheMainCameraWithTheViewportsAspect) {
    ASSERT_NO_FATAL_FAILURE(Load(R"({"objects": [
        {"name": "Side", "position": [5, 1, 0], "components": [{"type": "Camera", "fov": 30}]},
        {"name": "Main", "position": [0, 8, 8], "rotation": [40, 180, 0],
         "components": [{"type": "Camera", "fov": 45, "main": true}]}
    ]})"));
    const SceneCamera* main = m_World.Find("Main")->GetComponent<SceneCamera>();
    // Asked before any Build, so the main camera must be found without a frame having been made
    // first.
    EXPECT_EQ(m_Scene.MainCamera(), main);
    const Camera& camera = Build().camera;
    EXPECT_EQ(camera.position, glm::vec3(0, 8, 8));
    EXPECT_FLOAT_EQ(camera.verticalFovDegrees, 45.0f);
    EXPECT_EQ(camera.viewport, kViewport);
    EXPECT_LT(glm::length(camera.Forward() - m_World.Find("Main")->GetTransform().Forward()), 1e-5f);

    m_World.Find("Main")->SetActive(false);
    EXPECT_EQ(m_Scene.MainCamera(), m_World.Find("Side")->GetComponent<SceneCamera>())
        << "without an active main camera the first active one draws";
    EXPECT_FLOAT_EQ(Build().camera.verticalFovDegrees, 30.0f);
}

// Eye is 10 up and 10 back, pitched 45 degrees and turned to face -z. Its view drops as fast as it
// advances, so it meets the ground at the origin, the expected focus while no Player exists.
TEST_F(SceneRendererTest, TheShadowBoxFollowsItsFocusElseTheCameraLookPoint) {
    ASSERT_NO_FATAL_FAILURE(Load(R"({"objects": [
        {"name": "Eye", "position": [0, 10, 10], "rotation": [45, 180, 0], "components": [{"type": "Camera"}]},
        {"name": "Sky", "components": [{"type": "Environment", "sun": {"intensity": 0.7},
                                        "shadow": {"halfExtent": 7}, "shadowFocus": "Player"}]}
    ]})"));
    const RenderFrame& before = Build();
    EXPECT_FLOAT_EQ(before.sun.intensity, 0.7f);
    EXPECT_FLOAT_EQ(before.shadow.halfExtent, 7.0f);
    EXPECT_LT(glm::length(before.shadow.focus), 1e-4f) << "no Player yet: the camera looks at the origin";

    // The focus may appear later, as an entity shown after the scene loads.
    GameObject& player = m_World.CreateObject("Player");
    player.GetTransform().SetLocalPosition({3, 0, -2});
    // Only the Player was added since the last build, so the focus name has to be looked up again
    // after the scene was loaded, not settled once.
    EXPECT_EQ(Build().shadow.focus, glm::vec3(3, 0, -2));

    m_World.Find("Sky")->SetActive(false);
    EXPECT_FLOAT_EQ(Build().sun.intensity, DirectionalLight{}.intensity) << "no environment: default light";
}

TEST_F(SceneRendererTest, HumanoidsDrawTheirPartsAndLabelsTheirText) {
    ASSERT_NO_FATAL_FAILURE(Load(R"({"objects": [
        {"name": "Eye", "position": [0, 10, 10], "rotation": [45, 180, 0], "components": [{"type": "Camera"}]},
        {"name": "Hero", "position": [2, 0, 0], "components": [{"type": "HumanoidModel"}],
         "children": [{"name": "Title", "components": [{"type": "WorldLabel", "text": "Noob", "emHeight": 0.4,
                                                         "offset": [0, 2.3, 0]}]}]}
    ]})"));
    auto* hero = m_World.Find("Hero")->GetComponent<HumanoidModel>();
    const RenderFrame& frame = Build();
    // The scene has no MeshRenderer, so every mesh in the frame comes from the hero's body, one
    // for each part.
    EXPECT_EQ(frame.meshes.size(), hero->Body().parts.size());
    ASSERT_EQ(frame.worldTexts.size(), 1u);
    const WorldText& text = frame.worldTexts[0];
    // Hero stands at x = 2 and the label's offset lifts it by 2.3. Title has no position of its
    // own, so the anchor is (2, 2.3, 0).
    EXPECT_EQ(text.anchor, glm::vec3(2, 2.3f, 0));
    EXPECT_FLOAT_EQ(text.emHeight, 0.4f);
    ASSERT_EQ(text.glyphCount, 4u);
    // Centred on the anchor: the run spans as far left as right.
    const SdfGlyphQuad& first = frame.worldGlyphs[text.firstGlyph];
    const SdfGlyphQuad& last = frame.worldGlyphs[text.firstGlyph + text.glyphCount - 1];
    // A run centred on the anchor has edges that cancel: -0.5 and 0.5 add up to 0. The tolerance
    // is a tenth of the run's width, because the first and last glyphs need not have equal
    // margins.
    EXPECT_NEAR(first.min.x + last.max.x, 0.0f, 0.1f * (last.max.x - first.min.x));

    m_World.Find("Hero/Title")->GetComponent<WorldLabel>()->SetText("Strong");
    EXPECT_EQ(Build().worldTexts[0].glyphCount, 6u) << "new text is laid out again";
    // Title is a child of Hero, so hiding the hero must remove the label as well as the body
    // parts.
    m_World.Find("Hero")->SetActive(false);
    EXPECT_TRUE(Build().meshes.empty());
    EXPECT_TRUE(Build().worldTexts.empty());
}

class StraightCable : public RibbonSource {
public:
    void AppendRibbons(RenderFrame& frame) override {
        const glm::vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        // Each call adds one ribbon of three points, the numbers the tests below count. The points
        // are a local array that ends with this call.
        frame.AddRibbon(points, 0.1f, glm::vec4(1.0f));
    }
};

TEST_F(SceneRendererTest, RibbonSourcesAddTheirStripsUntilRemoved) {
    ASSERT_NO_FATAL_FAILURE(Load(kBoxes));
    StraightCable cable;
    m_Scene.AddRibbonSource(cable);
    m_Scene.AddRibbonSource(cable);
    EXPECT_EQ(Build().ribbons.size(), 1u) << "a source added twice draws once";
    // Three points, not six, confirm that the second registration did not append the strip again.
    EXPECT_EQ(Build().ribbonPoints.size(), 3u);
    m_Scene.RemoveRibbonSource(cable);
    EXPECT_TRUE(Build().ribbons.empty());
}

/// A component that draws itself, as a cable solver does.
class RibbonComponent final : public Component, public RibbonSource {
public:
    void AppendRibbons(RenderFrame& frame) override { StraightCable().AppendRibbons(frame); }

private:
    // No method here touches the tracker; whatever it does follows from being constructed and
    // destroyed together with the component.
    RenderComponentTracker m_Tracker;
};

TEST_F(SceneRendererTest, AComponentThatIsARibbonSourceDrawsWhileItsObjectIsShown) {
    ASSERT_NO_FATAL_FAILURE(Load(kBoxes));
    EXPECT_TRUE(Build().ribbons.empty());
    GameObject& holder = m_World.CreateObject("Cables");
    auto& ribbons = holder.AddComponent<RibbonComponent>();
    EXPECT_EQ(Build().ribbons.size(), 1u) << "found without being added";
    m_Scene.AddRibbonSource(ribbons);
    EXPECT_EQ(Build().ribbons.size(), 1u) << "found and added, still drawn once";
    // Takes back only the explicit registration. The single ribbon drawn after the object is shown
    // again therefore comes from the component being found in the world.
    m_Scene.RemoveRibbonSource(ribbons);
    holder.SetActive(false);
    EXPECT_TRUE(Build().ribbons.empty()) << "inactive";
    holder.SetActive(true);
    EXPECT_EQ(Build().ribbons.size(), 1u);
    // No Tick comes between this and the next Build, so the renderer must stop using the component
    // as soon as its object is marked for destruction.
    m_World.Destroy(holder);
    EXPECT_TRUE(Build().ribbons.empty()) << "destroyed, even before the end of the frame";
}

// The scene mixes a camera, environment, box, humanoid, label and emitter, and a ribbon source
// joins them, so the allocation check covers each of these paths in one frame.
TEST_F(SceneRendererTest, AWarmFrameAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(Load(R"({"objects": [
        {"name": "Eye", "position": [0, 10, 10], "rotation": [45, 180, 0], "components": [{"type": "Camera"}]},
        {"name": "Sky", "components": [{"type": "Environment", "shadowFocus": "Hero"}]},
        {"name": "Box", "components": [{"type": "MeshRenderer"}]},
        {"name": "Hero", "components": [{"type": "HumanoidModel", "parameters": {"isRunning": true}}],
         "children": [{"name": "Title", "components": [{"type": "WorldLabel", "text": "Noob"}]}]},
        {"name": "Sparks", "components": [{"type": "ParticleEmitter", "rate": 30, "lifetime": 0.5}]}
    ]})"));
    StraightCable cable;
    m_Scene.AddRibbonSource(cable);
    // Warm up: fonts baked, vectors grown, the emitter at its steady particle count.
    for (int i = 0; i < 120; ++i) {
        // 120 ticks of 1/60 s make 2 seconds, four times the 0.5 s particle lifetime. At 30
        // particles a second the emitter has long settled around 15 alive.
        m_World.Tick(1.0f / 60.0f);
        Build();
    }
    // The simulation step stays outside the counted stretch, so only building the frame has to be
    // free of allocations.
    m_World.Tick(1.0f / 60.0f);
    t_Allocations = 0;
    t_CountAllocations = true;
    const RenderFrame& frame = Build();
    // Disarmed before the checks, because the test macros may allocate and would spoil the count.
    t_CountAllocations = false;
    EXPECT_EQ(t_Allocations, 0);
    // An empty frame would allocate nothing either, so these checks prove there was real work. Box
    // gives one mesh and the hero's parts the rest.
    EXPECT_GT(frame.meshes.size(), 10u);
    EXPECT_FALSE(frame.particles.empty());
    EXPECT_EQ(frame.worldTexts.size(), 1u);
}

} // namespace
} // namespace hh
