/*
 * Plays a second of the gallery scene from the test assets and checks the rendered picture against
 * what the scene's camera and objects say should be where. SetUp fills the world and puts a
 * SceneRenderer on it; Render then rebuilds m_Frame from the world as it stands, so a test can
 * switch objects off and render again to see what they contributed. Such pairs of renders have no
 * Tick between them, which keeps the animation from adding differences of its own. The last test
 * also feeds a cable in as a ribbon source and times the stages of a frame.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "support/OffscreenFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RibbonSource.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WorldLabel.h"

namespace hh::test {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;
constexpr glm::ivec2 kSize{1280, 720};

/// A cable from a humanoid's hands to a weight, sagging under its own weight.
class CableSketch : public RibbonSource {
public:
    // Keeps references to both ends, so the humanoid and the weight must outlive the cable.
    CableSketch(HumanoidModel& puller, GameObject& weight) : m_Puller(puller), m_Weight(weight) {}

    void AppendRibbons(RenderFrame& frame) override {
        // Both ends are read afresh on each call, so the cable follows its humanoid and weight as
        // they move.
        const glm::vec3 a = m_Puller.RopeAnchorWorld();
        const glm::vec3 b = m_Weight.GetTransform().Position();
        for (size_t i = 0; i < m_Points.size(); ++i) {
            const float t = float(i) / float(m_Points.size() - 1);
            // A straight line from a to b, lowered by a parabola. The factor 4t(1 - t) is 0 at
            // both ends and 1 in the middle, so the ends stay attached and the sag peaks at 0.35.
            // With 12 points t runs in steps of 1/11; the sixth point, t = 5/11, hangs about 0.347
            // below the line.
            m_Points[i] = a + (b - a) * t - glm::vec3(0.0f, 0.35f * 4.0f * t * (1.0f - t), 0.0f);
        }
        frame.AddRibbon(m_Points, 0.07f, {0.18f, 0.20f, 0.30f, 1.0f});
    }

private:
    HumanoidModel& m_Puller;
    GameObject& m_Weight;
    std::array<glm::vec3, 12> m_Points{};
};

class GallerySceneRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(kSize, 4));
        Result<HumanoidPaletteTable> palettes = HumanoidPaletteTable::Load(kAssets / "GameMain/Palettes/Humanoid.json");
        ASSERT_TRUE(palettes) << palettes.ErrorMessage();
        // The component types have to be in the world's registry before the scene is instantiated
        // below. The palette table is moved from here, so palettes must not be read afterwards.
        RegisterRenderComponents(m_World.Registry(), kAssets,
                                 HumanoidAssets{.defaultController = {}, .palettes = std::move(*palettes)});
        Result<ObjectTemplate> scene = ObjectTemplate::Load(kAssets / "GameMain/Scenes/Gallery.scene.json");
        ASSERT_TRUE(scene) << scene.ErrorMessage();
        Result<std::vector<GameObject*>> objects = scene->InstantiateAll(m_World);
        ASSERT_TRUE(objects) << objects.ErrorMessage();
        // A second of play: animators mid-cycle, sparkles in the air.
        for (int frame = 0; frame < 60; ++frame)
            m_World.Tick(1.0f / 60.0f);
        m_Scene = std::make_unique<SceneRenderer>(m_World, *m_Renderer, kAssets);
    }

    void TearDown() override {
        // The scene renderer was built on the fixture's renderer, so it is destroyed before the
        // fixture takes its own things down.
        m_Scene.reset();
        OffscreenFixture::TearDown();
    }

    PixelImage Render() {
        m_Scene->BuildFrame(m_Display->DrawableSize(), m_Frame);
        return Draw(m_Frame);
    }

    GameObject& Object(const char* path) {
        GameObject* object = m_World.Find(path);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so do
        // not compile in a function that returns a reference.
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    glm::vec2 Project(glm::vec3 world) {
        // Projects for kSize, the size SetUp opens the display with, so the result can be used
        // directly as a pixel position in the rendered image.
        const glm::vec3 screen = m_Scene->MainCamera()->WorldToScreen(world, kSize);
        EXPECT_GT(screen.z, 0.0f) << "in front of the camera";
        return glm::vec2(screen);
    }

    World m_World;
    std::unique_ptr<SceneRenderer> m_Scene;
    RenderFrame m_Frame;
};

glm::vec3 TorsoCentre(HumanoidModel& humanoid) {
    const HumanoidBody& body = humanoid.Body();
    auto torso = std::find_if(body.parts.begin(), body.parts.end(),
                              [](const HumanoidPart& p) { return p.id == HumanoidPartId::Torso; });
    // The fourth column of the part's matrix is its position in the character's space; the owner's
    // transform then takes it into the world.
    return humanoid.Owner().GetTransform().TransformPoint(glm::vec3(torso->localToCharacter[3]));
}

// Lit colours shift in brightness, so the checks compare channels rather than values.
bool Red(glm::u8vec4 c) { return c.r > 150 && c.g < 90 && c.b < 90; }
// The margins allow a light, greyish blue: (120, 170, 200) passes with 80 over red and 30 over
// green, while (120, 190, 200) fails because it leads green by 10.
bool Blue(glm::u8vec4 c) { return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 20; }
bool Pink(glm::u8vec4 c) { return c.r > 180 && c.b > 90 && c.g < c.b; }
bool Green(glm::u8vec4 c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40; }
bool Orange(glm::u8vec4 c) { return c.r > 180 && c.g > 70 && c.g < 170 && c.b < 70; }

TEST_F(GallerySceneRenderTest, ObjectsAppearWhereTheCameraProjectsThem) {
    const PixelImage image = Render();
    struct Case {
        const char* object;
        bool humanoid; ///< Looks at the shirt; otherwise at the mesh's centre.
        bool (*expected)(glm::u8vec4);
        const char* colour;
    };
    const Case cases[] = {
        {"RedBox", false, Red, "red"},
        {"Capsule", false, Blue, "blue"},
        {"Sphere", false, Pink, "pink"},
        {"WorkoutHumanoid", true, Blue, "the player's blue shirt"},
        {"RunHumanoid", true, Green, "the first partner's green shirt"},
        {"BigHumanoid", true, Orange, "the second partner's orange shirt"},
    };
    for (const Case& c : cases) {
        GameObject& object = Object(c.object);
        // A humanoid has several body parts in different colours, so the torso is looked up; the
        // plain meshes have one centre to aim at.
        const glm::vec3 centre = c.humanoid ? TorsoCentre(*object.GetComponent<HumanoidModel>())
                                            : object.GetComponent<MeshRenderer>()->Bounds().Centre();
        const glm::vec2 pixel = Project(centre);
        // A centre outside the picture has no pixel to read, so the test stops here instead of
        // sampling.
        ASSERT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < kSize.x && pixel.y < kSize.y) << c.object;
        const glm::u8vec4 seen = image.At(int(pixel.x), int(pixel.y));
        EXPECT_TRUE(c.expected(seen)) << c.object << " at (" << pixel.x << ", " << pixel.y << ") should be "
                                      << c.colour << " but is " << int(seen.r) << ", " << int(seen.g) << ", "
                                      << int(seen.b);
    }
}

TEST_F(GallerySceneRenderTest, ShowsTheWholeSceneNotJustTheGround) {
    const PixelImage image = Render();
    // Against the same view with only the ground, a good share of the picture shows something else.
    for (GameObject* root : m_World.Roots())
        if (root->Name() != "Ground" && root->Name() != "MainCamera" && root->Name() != "Environment")
            root->SetActive(false);
    // Ground, camera and surroundings were left active, so the background is the same in both
    // pictures and cancels out.
    const PixelImage ground = Render();
    size_t differing = 0;
    // Pixels are four bytes each; the inner loop reads the first three and leaves alpha out.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        int difference = 0;
        for (size_t channel = 0; channel < 3; ++channel)
            difference += std::abs(int(image.pixels[i + channel]) - int(ground.pixels[i + channel]));
        // The sum runs over three channels: 10 in each gives 30 and is ignored as noise, 11 in
        // each gives 33 and counts.
        if (difference > 30)
            ++differing;
    }
    // A quarter of 1280 by 720 is 230400 pixels.
    EXPECT_GT(double(differing) / double(kSize.x * kSize.y), 0.25);
}

TEST_F(GallerySceneRenderTest, LabelTextIsDrawnAroundItsAnchor) {
    GameObject& title = Object("CheerHumanoid/Title");
    const glm::vec2 anchor = Project(title.GetComponent<WorldLabel>()->Anchor());
    const PixelImage with = Render();
    // Switches off the label object alone; its humanoid stays, so the pictures differ by the text.
    title.SetActive(false);
    const PixelImage without = Render();

    // An inverted box: the first changed pixel, say (600, 200), replaces both corners, and later
    // ones widen it. If nothing changed it would stay inverted, which the count below catches
    // before the box is used.
    glm::ivec2 min(kSize), max(-1);
    int changed = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x)
            if (with.At(x, y) != without.At(x, y)) {
                min = glm::min(min, glm::ivec2(x, y));
                max = glm::max(max, glm::ivec2(x, y));
                ++changed;
            }
    ASSERT_GT(changed, 300) << "the label drew next to nothing";
    // The middle of the changed box is compared with the anchor, so the text has to be centred on
    // it and not start there.
    const glm::vec2 centre = glm::vec2(min + max) * 0.5f;
    EXPECT_NEAR(centre.x, anchor.x, 6.0f);
    EXPECT_NEAR(centre.y, anchor.y, 8.0f);
    // "Cheer" at 0.42 m per em is a few ems wide and about one high: a wide, short box.
    EXPECT_GT(max.x - min.x, 2 * (max.y - min.y));
    EXPECT_LT(max.x - min.x, 300);
}

// Writes the picture for a person to look at when HH_GALLERY_SCENE_PNG names a file, with a cable from the drag
// humanoid to its weight, and prints what a frame costs.
TEST_F(GallerySceneRenderTest, WritesThePictureWithACable) {
    CableSketch cable(*Object("DragHumanoid").GetComponent<HumanoidModel>(), Object("DragWeight"));
    m_Scene->AddRibbonSource(cable);
    PixelImage image = Render();
    // The scene brings no ribbons of its own, so the count is the cable alone.
    EXPECT_EQ(m_Renderer->Stats().ribbons, 1);
    if (const char* out = std::getenv("HH_GALLERY_SCENE_PNG")) {
        ASSERT_TRUE(WritePng(out, image).Ok());
    }

    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 30;
    // Sums in milliseconds over the timed frames, divided by kFrames when printed.
    double tick = 0.0, build = 0.0, draw = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        const auto t0 = Clock::now();
        m_World.Tick(1.0f / 60.0f);
        const auto t1 = Clock::now();
        m_Scene->BuildFrame(kSize, m_Frame);
        const auto t2 = Clock::now();
        m_Renderer->Render(m_Frame);
        // GL commands may still be queued when Render returns. Waiting for them puts the drawing
        // itself into the third time, and keeps it from spilling into the next frame's tick.
        glFinish();
        const auto t3 = Clock::now();
        tick += std::chrono::duration<double, std::milli>(t1 - t0).count();
        build += std::chrono::duration<double, std::milli>(t2 - t1).count();
        draw += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    std::printf("gallery scene, %d instances, %d draw calls: tick %.3f ms, build %.3f ms, render %.2f ms a frame\n",
                m_Renderer->Stats().instances, m_Renderer->Stats().drawCalls, tick / kFrames, build / kFrames,
                draw / kFrames);
    // The cable is local to this test while the scene renderer lives on until TearDown, so it has
    // to be taken off before it goes out of scope.
    m_Scene->RemoveRibbonSource(cable);
}

} // namespace
} // namespace hh::test
