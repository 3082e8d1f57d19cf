/*
 * Drives three toggles in one group through simulated clicks and checks the change log, the
 * group's rule and the check mark. A click goes through the event system to the toggle under it,
 * and the group then switches its siblings.
 */
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ToggleGroup.h"

namespace hh {
namespace {

TEST(Toggle, AGroupKeepsExactlyOneOnUnlessItAllowsSwitchingOff) {
    test::UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = scene.AddWidget<Toggle>(canvas, "T" + std::to_string(i), {100.0f * static_cast<float>(i), 0}, {100, 100});
        // State is set before the group and the listener are attached, so the log starts empty and
        // records clicks alone.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(&group);
        toggle.OnValueChanged().AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    Image& check = scene.AddRect(toggles[1]->Owner(), "Checkmark", {0, 0}, {10, 10}).AddComponent<Image>();
    toggles[1]->SetCheckMark(&check);
    EXPECT_EQ(check.RendererAlpha(), 0.0f) << "the check mark of a toggle that is off is hidden";

    // Screen y runs down from the top: on the 500-high screen 450 lies 50 above the bottom, and x
    // 150 falls in the second toggle's 100 to 200.
    scene.Click(0, {150, 450}); // toggle 1
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(check.RendererAlpha(), 1.0f);

    scene.Click(0, {150, 450}); // clicking the one that is on
    EXPECT_TRUE(toggles[1]->IsOn()) << "the last toggle on stays on";
    EXPECT_EQ(log.size(), 2u) << "and nothing changed, so nothing is reported";

    group.SetAllowSwitchOff(true);
    scene.Click(0, {150, 450});
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log.back(), "1-");
}

} // namespace
} // namespace hh
