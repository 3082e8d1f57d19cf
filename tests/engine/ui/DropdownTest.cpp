/*
 * Drives a Dropdown with simulated clicks: one opens its list, the next picks an item or lands
 * beside it, and both close the list. While the list is open, a blocker object under the canvas
 * takes clicks meant for widgets below. Clicks use screen pixels with y down, but widgets are
 * placed in canvas units with y up, on a screen 500 pixels high. The fixture logs every reported
 * value, so the tests can tell a change from a click that changed nothing.
 */
#include "engine/ui/Dropdown.h"

#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownList.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace hh {
namespace {

/// A dropdown of three languages near the top of the screen, with its caption label.
struct DropdownScene : test::UiTestScene {
    // Members are built in the order they are declared: the dropdown needs the canvas, and the
    // caption needs the dropdown's object as its parent.
    GameObject& canvas = AddCanvas("Canvas", 3);
    Dropdown& dropdown = AddWidget<Dropdown>(canvas, "Language", {400, 400}, {200, 50});
    Text& caption = AddRect(dropdown.Owner(), "Label", {0, 0}, {200, 50}).AddComponent<Text>();
    std::vector<int> changes;

    DropdownScene() {
        caption.SetFontSize(24);
        dropdown.SetCaptionText(&caption);
        dropdown.SetItemHeight(30);
        dropdown.SetOptions({"English", "Deutsch", "Français"});
        // Added last, so nothing from the set-up above is logged. The lambda keeps the scene's
        // address, so a scene must stay where it was built.
        dropdown.OnValueChanged().AddListener([this](int value) { changes.push_back(value); });
    }

    // Averages two opposite corners of the item's screen rectangle. Call it only while the list is
    // open, because ShownList is dereferenced without a check.
    glm::vec2 ItemCentre(int index) {
        GameObject* item = dropdown.ShownList()->Find("Item " + std::to_string(index));
        const auto corners = ScreenCorners(*RectTransform::Of(*item));
        return (corners[0] + corners[2]) * 0.5f;
    }
};

TEST(Dropdown, ClickingAnOptionOfTheShownListChoosesItAndClosesTheList) {
    DropdownScene scene;
    EXPECT_EQ(scene.caption.GetText(), "English");

    scene.Click(0, {500, 75}); // on the dropdown (canvas y 400..450)
    ASSERT_TRUE(scene.dropdown.IsExpanded());
    GameObject& list = *scene.dropdown.ShownList();
    // Three children for three options: the blocker hangs under the canvas, not under the list.
    EXPECT_EQ(list.GetTransform().ChildCount(), 3);
    EXPECT_EQ(list.GetComponent<Canvas>()->EffectiveSortingOrder(), 3 + 30000) << "above its own canvas";
    // Items hang below the dropdown, one item height each, and copy the caption's look.
    EXPECT_EQ(scene.ItemCentre(0), glm::vec2(500, 115));
    EXPECT_EQ(scene.ItemCentre(2), glm::vec2(500, 175));
    const Text* label = list.Find("Item 2/Item Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Français");
    EXPECT_EQ(label->FontSize(), 24);

    // The item's position is worked out before the click, while the list still exists.
    scene.Click(0, scene.ItemCentre(2));
    EXPECT_EQ(scene.dropdown.Value(), 2);
    EXPECT_EQ(scene.caption.GetText(), "Français");
    EXPECT_EQ(scene.changes, (std::vector<int>{2}));
    EXPECT_FALSE(scene.dropdown.IsExpanded());
    // The list counts as closed straight after the click, but the blocker's removal is checked
    // after the world has run a frame.
    scene.world.Tick(0.02f);
    EXPECT_EQ(scene.canvas.Find("Blocker"), nullptr) << "the blocker went with the list";
}

TEST(Dropdown, AClickBesideTheOpenListClosesItWithoutReachingWhatIsBelow) {
    DropdownScene scene;
    Button& behind = scene.AddWidget<Button>(scene.canvas, "Behind", {0, 0}, {300, 300});
    int behindClicks = 0;
    behind.OnClick().AddListener([&] { ++behindClicks; });

    scene.Click(0, {500, 75});
    ASSERT_TRUE(scene.dropdown.IsExpanded());
    // Pixel (100, 400) is canvas point (100, 100), inside the button's 0..300 square. The list
    // covers x 400..600 and y 310..400, so the click misses it.
    scene.Click(0, {100, 400}); // on the button behind, outside the list
    EXPECT_FALSE(scene.dropdown.IsExpanded());
    EXPECT_EQ(behindClicks, 0) << "the blocker took the click";
    EXPECT_TRUE(scene.changes.empty());
    scene.Click(0, {100, 400});
    EXPECT_EQ(behindClicks, 1) << "once closed the button is reachable again";

    // Choosing the chosen option again reports nothing; values from code are clamped.
    scene.Click(0, {500, 75});
    scene.Click(0, scene.ItemCentre(0));
    EXPECT_TRUE(scene.changes.empty());
    // Three options allow indices 0 to 2, so 7 becomes 2. Unlike choosing the current option
    // again, this changes the value and is reported.
    scene.dropdown.SetValue(7);
    EXPECT_EQ(scene.dropdown.Value(), 2);
    EXPECT_EQ(scene.changes, (std::vector<int>{2}));
}

} // namespace
} // namespace hh
