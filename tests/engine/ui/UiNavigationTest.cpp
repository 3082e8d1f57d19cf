/*
 * Checks which controls the focus can reach and which one a move leads to. CollectNavigable turns
 * the world into a list of targets in reading order with their screen boxes; NextInReadingOrder
 * and NearestInDirection then pick from that list, given the current control, and return null when
 * there is nothing to pick. The tests share one layout of five buttons and change it by covering,
 * hiding or shifting parts, then compare the names that remain.
 */
#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace hh {
namespace {

/// Five buttons on a 1000 x 500 screen (canvas y up, so canvas y 350..450 is screen y 50..150):
///
///     Play   Shop   Gear        <- Shop sits 10 px higher, still on the top row
///     Left      Wide-------     <- Wide is lower and wider
struct NavScene : test::UiTestScene {
    // In screen pixels the top row has Play at y 50..150 and Shop at 40..140, while Left
    // (300..400) and Wide (300..450) share the upper edge of the second row. Play must still come
    // before Shop, so sorting by y alone would fail.
    GameObject& canvas = AddCanvas("Canvas");
    Button& play = AddWidget<Button>(canvas, "Play", {100, 350}, {200, 100});
    Button& shop = AddWidget<Button>(canvas, "Shop", {400, 360}, {200, 100});
    Button& gear = AddWidget<Button>(canvas, "Gear", {700, 350}, {200, 100});
    Button& left = AddWidget<Button>(canvas, "Left", {100, 100}, {200, 100});
    Button& wide = AddWidget<Button>(canvas, "Wide", {450, 50}, {450, 150});

    // Collects afresh on each call, so it shows the scene as it is now and can be called again
    // after a change.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const NavTarget& target : CollectNavigable(world))
            names.push_back(target.selectable->Owner().Name());
        return names;
    }

    // Searches only the reachable controls, so a hidden or covered button gives null even though
    // it exists.
    Selectable* ByName(const std::string& name) const {
        for (const NavTarget& target : CollectNavigable(world))
            if (target.selectable->Owner().Name() == name)
                return target.selectable;
        return nullptr;
    }
};

const std::vector<std::string> kAll{"Play", "Shop", "Gear", "Left", "Wide"};

TEST(UiNavigation, ListsReachableSelectablesInReadingOrderWithTheirScreenBoxes) {
    NavScene scene;
    EXPECT_EQ(scene.Names(), kAll);
    const std::vector<NavTarget> targets = CollectNavigable(scene.world);
    ASSERT_EQ(targets.size(), 5u);
    // Wide lies at canvas y 50..200, which flips to 500 - 200 = 300 for the upper edge and 500 -
    // 50 = 450 for the lower one.
    EXPECT_EQ(targets[4].min, glm::vec2(450, 300)) << "screen pixels, y down";
    EXPECT_EQ(targets[4].max, glm::vec2(900, 450));
}

TEST(UiNavigation, ReadingOrderStepsAndWrapsBothWays) {
    NavScene scene;
    const std::vector<NavTarget> targets = CollectNavigable(scene.world);
    struct Step {
        const char* from; // null: nothing focused
        bool backwards;
        const char* to;
    };
    // With nothing focused, a forward step starts at the first target and a backward step at the
    // last. The steps from Gear to Left and back cross between the rows, and those between Wide
    // and Play wrap round the ends.
    const Step steps[] = {
        {nullptr, false, "Play"}, {nullptr, true, "Wide"}, {"Play", false, "Shop"}, {"Gear", false, "Left"},
        {"Wide", false, "Play"},  {"Play", true, "Wide"},  {"Left", true, "Gear"},
    };
    for (const Step& s : steps) {
        const NavTarget* next = NextInReadingOrder(targets, s.from ? scene.ByName(s.from) : nullptr, s.backwards);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->selectable->Owner().Name(), s.to)
            << (s.from ? s.from : "nothing") << (s.backwards ? " back" : " on");
    }
    // Wrapping must not be attempted on an empty list; the result is null.
    EXPECT_EQ(NextInReadingOrder({}, nullptr, false), nullptr);
}

TEST(UiNavigation, DirectionalMovesPickTheNearestThatWayKeepingToTheRow) {
    NavScene scene;
    const std::vector<NavTarget> targets = CollectNavigable(scene.world);
    struct Move {
        const char* from;
        NavDirection direction;
        const char* to; // null: nothing lies that way
    };
    // Directional moves do not wrap, so Gear has nothing to its right. Shop being 10 pixels higher
    // does not make it "up" or "down" from Play. From Wide, centred at x 675, up leads to Gear at
    // 800 (125 away) and not to Shop at 500 (175 away).
    const Move moves[] = {
        {"Play", NavDirection::Right, "Shop"}, {"Shop", NavDirection::Right, "Gear"},
        {"Gear", NavDirection::Right, nullptr}, {"Play", NavDirection::Left, nullptr},
        {"Play", NavDirection::Down, "Left"},  {"Gear", NavDirection::Down, "Wide"},
        {"Shop", NavDirection::Down, "Wide"},  {"Left", NavDirection::Up, "Play"},
        {"Wide", NavDirection::Up, "Gear"},    {"Wide", NavDirection::Left, "Left"},
        {"Left", NavDirection::Right, "Wide"}, {"Left", NavDirection::Down, nullptr},
        {"Shop", NavDirection::Up, nullptr},
    };
    for (const Move& m : moves) {
        const NavTarget* next = NearestInDirection(targets, scene.ByName(m.from), m.direction);
        const std::string got = next ? next->selectable->Owner().Name() : "nothing";
        EXPECT_EQ(got, m.to ? m.to : "nothing") << m.from << " moving " << static_cast<int>(m.direction);
    }
    // Without a starting control there is no direction to measure, unlike reading order, which
    // then starts at an end.
    EXPECT_EQ(NearestInDirection(targets, nullptr, NavDirection::Down), nullptr);
}

TEST(UiNavigation, AWindowOnAHigherCanvasHidesWhatItCovers) {
    NavScene scene;
    GameObject& window = scene.AddCanvas("Settings", 100);
    GameObject& backdrop = scene.AddRect(window, "Backdrop", {0, 0}, {1000, 500});
    backdrop.AddComponent<Image>();
    scene.AddWidget<Button>(backdrop, "Close", {400, 200}, {200, 100});
    EXPECT_EQ(scene.Names(), std::vector<std::string>{"Close"});

    // A smaller panel covers only what lies under it: the raycaster's view decides.
    backdrop.GetComponent<RectTransform>()->SetSizeDelta({350, 500});
    // The panel now spans x 0..350. Close, at screen y 200..300, sorts between the top row and
    // Wide, which begins at 300.
    EXPECT_EQ(scene.Names(), (std::vector<std::string>{"Shop", "Gear", "Close", "Wide"}))
        << "Play and Left sit under the panel; Shop's centre is clear of it";

    // A backdrop that lets the pointer through lets focus through too.
    backdrop.GetComponent<RectTransform>()->SetSizeDelta({1000, 500});
    backdrop.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // Close is missing from the result as well: it belongs to the group that lets the pointer
    // through, so it cannot be hit either.
    EXPECT_EQ(scene.Names(), kAll);
}

TEST(UiNavigation, LeavesOutWhatThePlayerCannotUse) {
    struct Case {
        const char* name;
        std::function<void(NavScene&)> hide;
    };
    // Reachability follows the raycast, so a group that does not block the pointer removes its
    // button from navigation too. The last case switches off the raycaster of the whole canvas and
    // so takes all five buttons away, not just Shop.
    const Case cases[] = {
        {"inactive", [](NavScene& s) { s.shop.Owner().SetActive(false); }},
        {"disabled", [](NavScene& s) { s.shop.SetEnabled(false); }},
        {"not interactable", [](NavScene& s) { s.shop.SetInteractable(false); }},
        {"group not interactable",
         [](NavScene& s) { s.shop.Owner().AddComponent<CanvasGroup>().SetInteractable(false); }},
        {"group faded out", [](NavScene& s) { s.shop.Owner().AddComponent<CanvasGroup>().SetAlpha(0.0f); }},
        {"group lets the pointer through",
         [](NavScene& s) { s.shop.Owner().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
        {"off the screen",
         [](NavScene& s) { s.shop.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({1200, 360}); }},
        {"canvas without a raycaster",
         [](NavScene& s) { s.canvas.GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one change from affecting the next.
        NavScene scene;
        c.hide(scene);
        const std::vector<std::string> names = scene.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Shop"), 0) << c.name;
        // Play has to remain, so that an empty list does not pass for a hidden Shop; the case
        // without a raycaster is exempt because it empties the list.
        EXPECT_TRUE(std::find(names.begin(), names.end(), "Play") != names.end() ||
                    std::string(c.name) == "canvas without a raycaster")
            << c.name;
    }
}

TEST(UiNavigation, APartlyOffScreenControlIsProbedOnItsVisiblePart) {
    NavScene scene;
    scene.gear.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({850, 350}); // 850..1050: half on screen
    // The part of Gear on the screen is x 850..1000, which is enough to keep it listed, still last
    // in the top row.
    EXPECT_EQ(scene.Names(), kAll);
}

} // namespace
} // namespace hh
