/*
 * Puts the inverting component on a toggle in a UI scene and reads the alpha of the check mark,
 * which must be 0 while the toggle is on and 1 while it is off. The component first acts on a
 * tick; after that, a click changes the mark without another tick.
 */
#include "services/ui/QuorvelInvertedToggle.h"

#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"

namespace hh::test {
namespace {

TEST(QuorvelInvertedToggle, DrawsTheCheckMarkWhileOffAndHidesItWhileOn) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    Toggle& toggle = scene.AddWidget<Toggle>(canvas, "Sound", {0, 0}, {100, 100});
    Image& check = scene.AddRect(toggle.Owner(), "Check", {0, 0}, {10, 10}).AddComponent<Image>();
    toggle.SetCheckMark(&check);
    // Set before the component exists, so the component has to read the starting state itself and
    // cannot rely on a change event.
    toggle.SetIsOnWithoutNotify(true);
    toggle.Owner().AddComponent<services::QuorvelInvertedToggle>();
    EXPECT_EQ(check.RendererAlpha(), 1.0f) << "nothing before the first frame";
    scene.world.Tick(0.016f);
    EXPECT_EQ(check.RendererAlpha(), 0.0f) << "on: hidden";
    scene.Click(0, {50, 450});
    ASSERT_FALSE(toggle.IsOn());
    EXPECT_EQ(check.RendererAlpha(), 1.0f) << "off: drawn";
    scene.Click(0, {50, 450});
    EXPECT_EQ(check.RendererAlpha(), 0.0f);
}

TEST(QuorvelInvertedToggle, DoesNothingWithoutACheckMark) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    Toggle& toggle = scene.AddWidget<Toggle>(canvas, "Sound", {0, 0}, {100, 100});
    toggle.Owner().AddComponent<services::QuorvelInvertedToggle>();
    // The tick and the click are the moments at which the component acts on the mark; here both
    // run with no image set.
    scene.world.Tick(0.016f);
    scene.Click(0, {50, 450});
    EXPECT_FALSE(toggle.IsOn());
}

} // namespace
} // namespace hh::test
