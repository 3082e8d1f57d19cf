/*
 * Renders the battery, its caption, the power-ups and a flying token off screen, and checks that
 * their colours appear where they should. The fixture builds a stage with light, ground and camera
 * in the same world that shows the entities. A test shows its entities, ticks past their
 * animations and draws one frame. It then projects world points to pixels and counts the pixels
 * around them that pass a colour test, so small changes in shading do not fail it.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "support/OffscreenFixture.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderer.h"
#include "game/data/BatteryData.h"
#include "game/entities/Battery.h"
#include "game/entities/RewardItem.h"
#include "game/entities/ShownEntityRig.h"

namespace hh::game {
namespace {

// Both the opened display and Project use this size, so projected points fall on the matching
// pixels. The radii and pixel counts in the tests are tuned to it as well and would need new
// values if it changed.
constexpr glm::ivec2 kSize{1280, 720};

/// The logic a Power token is shown with does not matter to the battery.
class Token final : public Entity {};

// The level's light and ground, and a camera looking down at the battery and the power-ups as the game's does.
constexpr const char* kStage = R"({"objects": [
  {"name": "Environment", "components": [{"type": "Environment",
    "sun": {"direction": [0.45, -1.0, -0.55], "colour": "#fff3de", "intensity": 1.05},
    "ambient": {"sky": "#bcd4ff", "ground": "#a08c78", "intensity": 0.6},
    "sky": {"zenith": "#5fa8f5", "horizon": "#dcefff", "ground": "#cfe3d0"},
    "shadow": {"enabled": true, "halfExtent": 12, "strength": 0.55}}]},
  {"name": "Ground", "scale": [60, 1, 60], "components": [{"type": "MeshRenderer", "mesh": "plane",
    "colour": "#9be07f", "castsShadow": false}]},
  {"name": "Camera", "position": [0, 8, -10], "rotation": [36, 0, 0],
   "components": [{"type": "Camera", "fov": 40, "near": 0.3, "far": 200, "main": true}]}]})";

struct Look {
    const char* asset;
    int32_t typeId;
    glm::vec3 position;
};
// The items stand 2.2 apart along x so that the squares counted around them can be told apart.
// Their order has to match the colours array in the first test.
const Look kItems[] = {{"RewardItems/RunningShoes", 50100, {1.2f, 0, -1.0f}},
                       {"RewardItems/EnergyDrink", 50101, {3.4f, 0, -1.0f}},
                       {"RewardItems/ProteinPowder", 50102, {5.6f, 0, -1.0f}}};
const glm::vec3 kBatteryAt{-3.5f, 0, 0};

class PowerUpLooksRenderTest : public hh::test::OffscreenFixture {
protected:
    // The order matters: Open has to come first because the scene renderer is built on m_Renderer,
    // and a failure there ends the set-up before that pointer is used. The stage goes into the
    // world that shows the entities, so one camera and one light serve both.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(kSize, 4));
        Result<ObjectTemplate> stage = ObjectTemplate::Parse(kStage, "stage.scene.json");
        ASSERT_TRUE(stage) << stage.ErrorMessage();
        ASSERT_TRUE(stage->InstantiateAll(m_Shown.world));
        m_Scene = std::make_unique<SceneRenderer>(m_Shown.world, *m_Renderer, HH_TEST_ASSETS);
    }
    // The scene renderer holds on to the base fixture's renderer, so it has to be destroyed before
    // the base class tears that down.
    void TearDown() override {
        m_Scene.reset();
        OffscreenFixture::TearDown();
    }

    void ShowEverything() {
        auto battery = std::make_shared<BatteryData>(-1, 40000, 1, 120);
        battery->SetPosition(kBatteryAt);
        m_Shown.entities.ShowEntity<Battery>(-1, "Assets/GameMain/Entities/Battery/Battery.json", "Battery", 80,
                                             battery);
        // The battery has id -1, so the items take -2, -3 and -4.
        int32_t id = -2;
        for (const Look& look : kItems) {
            auto data = std::make_shared<RewardItemData>(id, look.typeId);
            data->SetPosition(look.position);
            const std::string asset = std::string("Assets/GameMain/Entities/") + look.asset + ".json";
            // The record was built with the same id a few lines above. The decrement takes effect
            // after the value is passed, so the record and the entity agree.
            m_Shown.entities.ShowEntity<RewardItem>(id--, asset, "RewardItem", 80, data);
        }
        m_Shown.TickSeconds(1.5f); // past the pop-ups
    }

    PixelImage Render() {
        // The frame is built afresh from the world's present state, so whatever was ticked before
        // the call is what gets drawn.
        m_Scene->BuildFrame(m_Display->DrawableSize(), m_Frame);
        return Draw(m_Frame);
    }

    // The conversion to whole pixels cuts off the fraction, an error of less than one pixel
    // against search radii of 20 and more.
    glm::ivec2 Project(glm::vec3 world) {
        return glm::ivec2(glm::vec2(m_Scene->MainCamera()->WorldToScreen(world, kSize)));
    }

    /// Pixels within radius of centre that pass the test.
    template <class Test>
    int Count(const PixelImage& image, glm::ivec2 centre, int radius, Test test) {
        // The area is a square clipped to the image, with its far edges left out. A radius of 40
        // therefore looks at no more than 80 × 80 = 6400 pixels, and a point near the border gives
        // a smaller area instead of a read outside the picture.
        int count = 0;
        for (int y = std::max(0, centre.y - radius); y < std::min(image.height, centre.y + radius); ++y)
            for (int x = std::max(0, centre.x - radius); x < std::min(image.width, centre.x + radius); ++x)
                count += test(image.At(x, y)) ? 1 : 0;
        return count;
    }

    test::ShownEntityWorld m_Shown;
    std::unique_ptr<SceneRenderer> m_Scene;
    RenderFrame m_Frame;
};

// Green is judged mostly by its lead over the other channels, so it passes across a range of
// brightness: (100, 200, 100) counts, while the grey (200, 200, 200) does not.
bool Green(glm::u8vec4 c) { return c.g > 120 && c.g > c.r + 50 && c.g > c.b + 30; }
bool Yellow(glm::u8vec4 c) { return c.r > 180 && c.g > 150 && c.b < 110; }
// The camera looks against the sun, so the faces it sees are in shade: colours read darker than their material.
bool Purple(glm::u8vec4 c) { return c.b > 90 && c.b > c.r + 25 && c.r > c.g + 10; }
// All channels must be low, and blue at least as strong as red, which keeps dark browns out.
bool DarkBlue(glm::u8vec4 c) { return c.r < 70 && c.g < 70 && c.b < 90 && c.b >= c.r; }

/// Writes the picture for a person to look at when HH_POWERUPS_PNG_DIR names a folder.
void Keep(const PixelImage& image, const char* name) {
    // Without the variable nothing is written, so ordinary runs leave no files behind.
    if (const char* dir = std::getenv("HH_POWERUPS_PNG_DIR")) {
        ASSERT_TRUE(WritePng(std::filesystem::path(dir) / name, image).Ok());
    }
}

TEST_F(PowerUpLooksRenderTest, TheBatteryItsCaptionAndEachPowerUpShowInTheirColours) {
    ShowEverything();
    const PixelImage image = Render();
    Keep(image, "powerups.png");
    // The battery's position is its foot, so the body is sought 1 above it and the caption 3.4
    // above it. The body must fill 1500 of the 6400 pixels searched, while the thin letters of the
    // caption need just 100.
    EXPECT_GT(Count(image, Project(kBatteryAt + glm::vec3(0, 1.0f, 0)), 40, DarkBlue), 1500) << "the battery body";
    EXPECT_GT(Count(image, Project(kBatteryAt + glm::vec3(0, 3.4f, 0)), 60, Yellow), 100) << "its caption";
    // Entry i is the colour expected of kItems[i]: shoes green, drink yellow, powder purple.
    bool (*colours[])(glm::u8vec4) = {Green, Yellow, Purple};
    for (size_t i = 0; i < std::size(kItems); ++i)
        EXPECT_GT(Count(image, Project(kItems[i].position + glm::vec3(0, 1.0f, 0)), 35, colours[i]), 300)
            << kItems[i].asset;
}

TEST_F(PowerUpLooksRenderTest, AFullBatteryCaptionTurnsGreenAndATokenGlowsOnItsWay) {
    // The record takes 334 where the first test gives 120, and that difference is what turns the
    // caption from yellow to green.
    auto battery = std::make_shared<BatteryData>(-1, 40000, 1, 334);
    battery->SetPosition(kBatteryAt);
    m_Shown.entities.ShowEntity<Battery>(-1, "Assets/GameMain/Entities/Battery/Battery.json", "Battery", 80, battery);
    auto token = std::make_shared<DefaultEntityData>(-9, 40001, -1);
    token->SetPosition({0, 0, -2});
    m_Shown.entities.ShowEntity<Token>(-9, "Assets/GameMain/Entities/Battery/PowerToken.json", "Power3D", 80, token);
    // Both entities are given two frames to come up before one is attached to the other by id.
    m_Shown.Tick(2);
    m_Shown.entities.AttachEntity(-9, -1);
    m_Shown.TickSeconds(0.4f); // the top of the token's hop
    const PixelImage image = Render();
    Keep(image, "full-battery.png");
    EXPECT_GT(Count(image, Project(kBatteryAt + glm::vec3(0, 3.4f, 0)), 70, Green), 100) << "the full caption";
    // No tick comes between the drawing and this reading, so the position is the one the token had
    // in the picture.
    const glm::vec3 flying = m_Shown.entities.GetEntity(-9)->Handle().GetTransform().Position();
    EXPECT_GT(Count(image, Project(flying), 20, Yellow), 40) << "the token";
}

} // namespace
} // namespace hh::game
