/*
 * Draws the four weight templates into one offscreen picture and checks that no two of them share
 * a main colour. The fixture parses a small scene from JSON, adds the weights in a row, ticks the
 * world once and then builds the scene renderer over it. The test renders a frame, projects each
 * weight's parts to find its screen rectangle, and reduces the pixels there to one hue bucket. The
 * buckets are compared with each other, so a template may change colour as long as it stays
 * distinct from the other three.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderer.h"
#include "support/OffscreenFixture.h"

namespace hh::test {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;
constexpr glm::ivec2 kSize{960, 540};

/// The four weight kinds' templates side by side on grass, seen from above and behind like the follow camera.
class WeightKindsRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        // An ASSERT inside Open returns only from Open, so the wrapper is what stops SetUp here
        // when opening fails.
        ASSERT_NO_FATAL_FAILURE(Open(kSize, 4));
        RegisterRenderComponents(m_World.Registry(), kAssets);
        RegisterPhysicsComponents(m_World.Registry());
        RegisterKitComponents(m_World.Registry());
        const auto scene = ObjectTemplate::Parse(R"({"objects": [
            {"name": "Environment", "components": [{"type": "Environment"}]},
            {"name": "Ground", "scale": [30, 1, 30],
             "components": [{"type": "MeshRenderer", "mesh": "plane", "colour": "#9be07f", "castsShadow": false}]},
            {"name": "Camera", "position": [0, 5.5, -7.5], "rotation": [36, 0, 0],
             "components": [{"type": "Camera", "fov": 40, "main": true}]}]})",
                                                 "weight kinds");
        ASSERT_TRUE(scene) << scene.ErrorMessage();
        ASSERT_TRUE(scene->InstantiateAll(m_World));
        // The weights stand at x = -4.5, -1.5, 1.5 and 4.5, centred on the camera, which is at x =
        // 0.
        float x = -4.5f;
        for (const char* kind : {"Dumbbell", "Kettlebell", "Barbell", "Tire"}) {
            auto weight = ObjectTemplate::Load(kAssets / "GameMain/Entities/Weights" / (std::string(kind) + ".json"));
            ASSERT_TRUE(weight) << weight.ErrorMessage();
            auto object = weight->Instantiate(m_World);
            ASSERT_TRUE(object) << object.ErrorMessage();
            (*object)->GetTransform().SetPosition({x, 0.6f, 0.0f});
            (*object)->GetTransform().SetLocalEulerAngles({0.0f, 25.0f, 0.0f});
            m_Weights.push_back(*object);
            x += 3.0f;
        }
        m_World.Tick(1.0f / 60.0f);
        m_Scene = std::make_unique<SceneRenderer>(m_World, *m_Renderer, kAssets);
    }

    void TearDown() override {
        // The scene renderer was built on the base fixture's renderer and on the world, so it is
        // released before the base class tears down.
        m_Scene.reset();
        OffscreenFixture::TearDown();
    }

    World m_World;
    std::vector<GameObject*> m_Weights;
    std::unique_ptr<SceneRenderer> m_Scene;
    RenderFrame m_Frame;
};

/// The most frequent strongly coloured hue (in 30° buckets) of the pixels inside the object's projected bounds.
int DominantHue(const PixelImage& image, const std::vector<glm::ivec2>& box) {
    std::vector<int> buckets(12, 0);
    for (int y = box[0].y; y <= box[1].y; ++y)
        for (int x = box[0].x; x <= box[1].x; ++x) {
            const glm::u8vec4 c = image.At(x, y);
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (hi < 90 || hi - lo < 70)
                continue; // grey, dark or washed out: chrome, tyre rubber, shadow
            // The ground's own #9be07f is (155, 224, 127): its spread of 97 gets past the grey
            // test above, so it has to be dropped here or the grass around a weight would win the
            // vote.
            const bool grass = c.g > c.r + 30 && c.g > c.b + 30 && c.r > 100;
            if (grass && c.b < 140 && c.r < 175)
                continue;
            float h = 0.0f;
            // At least 70 after the test above, so the divisions below cannot be by zero.
            const float d = float(hi - lo);
            if (hi == c.r)
                h = 60.0f * std::fmod((float(c.g) - float(c.b)) / d + 6.0f, 6.0f);
            else if (hi == c.g)
                h = 60.0f * ((float(c.b) - float(c.r)) / d + 2.0f);
            else
                h = 60.0f * ((float(c.r) - float(c.g)) / d + 4.0f);
            ++buckets[static_cast<size_t>(h / 30.0f) % 12];
        }
    return int(std::max_element(buckets.begin(), buckets.end()) - buckets.begin());
}

TEST_F(WeightKindsRenderTest, EachKindShowsItsOwnBrightColour) {
    m_Scene->BuildFrame(m_Display->DrawableSize(), m_Frame);
    const PixelImage image = Draw(m_Frame);
    if (const char* out = std::getenv("HH_WEIGHT_KINDS_PNG")) {
        ASSERT_TRUE(WritePng(out, image).Ok());
    }

    std::vector<int> hues;
    for (GameObject* weight : m_Weights) {
        std::vector<MeshRenderer*> parts;
        weight->GetComponentsInChildren(parts);
        ASSERT_GE(parts.size(), 3u) << weight->Name() << " is built from several primitives";
        glm::vec2 min(1e9f), max(-1e9f);
        for (MeshRenderer* part : parts) {
            // Only the centres of the parts are projected, not their corners, so the rectangle is
            // widened by 6 pixels on each side below. The clamp then keeps it within 0..959 by
            // 0..539 for the pixel reads.
            const glm::vec3 screen = m_Scene->MainCamera()->WorldToScreen(part->Bounds().Centre(), kSize);
            min = glm::min(min, glm::vec2(screen));
            max = glm::max(max, glm::vec2(screen));
        }
        const glm::ivec2 lo = glm::clamp(glm::ivec2(min) - 6, glm::ivec2(0), kSize - 1);
        const glm::ivec2 hi = glm::clamp(glm::ivec2(max) + 6, glm::ivec2(0), kSize - 1);
        hues.push_back(DominantHue(image, {lo, hi}));
    }
    for (size_t a = 0; a < hues.size(); ++a)
        for (size_t b = a + 1; b < hues.size(); ++b)
            EXPECT_NE(hues[a], hues[b]) << m_Weights[a]->Name() << " and " << m_Weights[b]->Name()
                                        << " look alike (hue bucket " << hues[a] << ")";
}

} // namespace
} // namespace hh::test
