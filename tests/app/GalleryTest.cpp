/*
 * Loads the gallery at three screen sizes, projects the anchor of every WorldLabel it finds to UI
 * pixels and expects none to land on the object named "Panel". Each size gets a fresh World. The
 * screen size is set and the component types are registered before the scene loads, and one tick
 * runs before any position is read.
 */
#include "app/Gallery.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/KitComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/CameraWorldToScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEventSystem.h"

namespace hh::app {
namespace {

// Walks depth first, a parent before its children. The pointers refer to components inside the
// World, so the list must not outlive it.
void CollectLabels(GameObject& object, std::vector<const WorldLabel*>& labels) {
    if (const WorldLabel* label = object.GetComponent<WorldLabel>())
        labels.push_back(label);
    for (Transform* child : object.GetTransform().Children())
        CollectLabels(child->Owner(), labels);
}

TEST(Gallery, TheUiPanelLeavesEveryWorldLabelInView) {
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(480, 270)}) {
        World world;
        UiEventSystem ui(world);
        ui.SetScreenSize(glm::vec2(screen));
        RegisterUiComponents(world.Registry());
        RegisterKitComponents(world.Registry());
        RegisterRenderComponents(world.Registry(), HH_TEST_ASSETS);
        ASSERT_TRUE(Gallery::Load(world, HH_TEST_ASSETS));
        world.Tick(1.0f / 60.0f);

        GameObject* panel = nullptr;
        // Keeps the first match, so a "Panel" under a later root would be ignored.
        for (GameObject* root : world.Roots())
            if (!panel)
                panel = root->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const auto corners = panel->GetComponent<RectTransform>()->WorldCorners(); // pixels, y up
        const glm::vec2 low(corners[0]), high(corners[2]);

        const SceneCamera* camera = nullptr;
        std::vector<const WorldLabel*> labels;
        for (GameObject* root : world.Roots()) {
            if (!camera)
                camera = root->GetComponent<SceneCamera>();
            CollectLabels(*root, labels);
        }
        ASSERT_NE(camera, nullptr);
        // Without a minimum count, a gallery that loaded no labels would pass, because the loop
        // below would check nothing.
        ASSERT_GE(labels.size(), 6u) << "the six animation labels";
        const Camera view = camera->ToCamera(screen);
        for (const WorldLabel* label : labels) {
            const glm::vec3 at = label->Owner().GetTransform().Position() + label->Offset();
            const std::optional<glm::vec2> point = ProjectToUiScreen(view, glm::vec2(screen), at);
            ASSERT_TRUE(point) << label->Owner().GetTransform().Parent()->Owner().Name();
            // The projected y runs down while the panel corners run up, so it is flipped: on a 720
            // high screen, y 100 becomes 620.
            const glm::vec2 upward(point->x, float(screen.y) - point->y);
            // The anchor is the middle of the text; half a line of it either way must stay clear too.
            const float margin = 0.04f * float(screen.y);
            // All four tests must hold for a label to count as covered. The margin is 28.8 px at
            // 720 high and 10.8 px at 270.
            const bool covered = upward.x > low.x - margin && upward.x < high.x + margin &&
                                 upward.y > low.y - margin && upward.y < high.y + margin;
            EXPECT_FALSE(covered) << label->Text() << " at " << upward.x << "," << upward.y << " on " << screen.x
                                  << "x" << screen.y;
        }
    }
}

} // namespace
} // namespace hh::app
