/*
 * Drives the UI event system with synthetic pointer, scroll, navigation and submit calls, then
 * checks which controls reacted. A test builds a scene of canvases and widgets, attaches listeners
 * or recorder behaviours that write into counters and logs, and compares those with what should
 * have arrived. Counters and logs run on through a test unless it clears them, so a later
 * expectation is usually a running total that depends on the steps before it. Ticking the world
 * matters where something is hidden, destroyed or closed, because the hover and focus checks there
 * look at the state after a frame. The focus tests share one scene with two buttons and an
 * optional window that covers them.
 */
#include "engine/ui/UiEventSystem.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGraphics.h"

namespace hh {
namespace {

// Screen 1000 x 500 pixels, canvases at scale 1: canvas point (x, y) is screen pixel (x, 500 - y).
constexpr glm::vec2 kCentre{500, 250};

/// Counts the clicks of a button.
struct ClickCounter {
    int clicks = 0;
    // The listener captures this counter's address, so the counter has to stay where it is for as
    // long as the button can be clicked; a copy would keep its own total and receive nothing.
    void Watch(Button& button) {
        button.OnClick().AddListener([this] { ++clicks; });
    }
};

struct SortCase {
    int orderA, orderB;
    const char* winner;
};

TEST(UiEventSystem, TheCanvasWithTheHigherSortingOrderTakesThePointer) {
    // The first two cases swap the orders while A is still created first, so creation order cannot
    // explain the winner. The third shows that negative orders compare as signed numbers: -3 beats
    // -7.
    const SortCase cases[] = {{0, 5, "B"}, {5, 0, "A"}, {-3, -7, "A"}};
    for (const SortCase& c : cases) {
        test::UiTestScene scene;
        Button& a = scene.AddWidget<Button>(scene.AddCanvas("Canvas A", c.orderA), "A", {0, 0}, {1000, 500});
        Button& b = scene.AddWidget<Button>(scene.AddCanvas("Canvas B", c.orderB), "B", {0, 0}, {1000, 500});
        ClickCounter clickedA, clickedB;
        clickedA.Watch(a);
        clickedB.Watch(b);
        scene.Click(0, kCentre);
        // Both counters are checked, since the loser must stay at 0: a click goes to one canvas
        // and is not passed on to the one underneath.
        EXPECT_EQ(clickedA.clicks, std::string(c.winner) == "A" ? 1 : 0) << c.orderA << " vs " << c.orderB;
        EXPECT_EQ(clickedB.clicks, std::string(c.winner) == "B" ? 1 : 0) << c.orderA << " vs " << c.orderB;
    }
}

TEST(UiEventSystem, LaterSiblingsAndNestedOverridingCanvasesAreOnTop) {
    test::UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas", 10);
    GameObject& panel = scene.AddRect(canvas, "Panel", {0, 0}, {1000, 500});
    Button& first = scene.AddWidget<Button>(panel, "First", {400, 200}, {200, 100});
    // First spans x 400..600 and Second 450..650, so the centre at x 500 lies in both, while x 420
    // lies in First alone. A y of 250 is the same in canvas and screen coordinates on a screen 500
    // high.
    Button& second = scene.AddWidget<Button>(panel, "Second", {450, 200}, {200, 100});
    ClickCounter clickedFirst, clickedSecond;
    clickedFirst.Watch(first);
    clickedSecond.Watch(second);

    scene.Click(0, kCentre);
    EXPECT_EQ(clickedSecond.clicks, 1) << "the later sibling is drawn over the earlier one";
    scene.Click(0, {420, 250});
    EXPECT_EQ(clickedFirst.clicks, 1) << "where only the first one lies";

    // Only the sibling order changes here, not the rectangles, so the same click at the centre now
    // lands on the other button.
    second.Owner().GetTransform().SetAsFirstSibling();
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedFirst.clicks, 2) << "after moving the second one first";

    // An earlier sibling with a nested canvas that overrides the sorting comes back on top.
    Canvas& nested = second.Owner().AddComponent<Canvas>();
    second.Owner().AddComponent<GraphicRaycaster>();
    nested.SetOverrideSorting(true);
    // The outer canvas sorts at 10, so 11 here and 9 further down lie just above and just below
    // it. Second stays the first sibling throughout, which leaves the sorting order as the only
    // thing that can change the winner.
    nested.SetSortingOrder(11);
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedSecond.clicks, 2);
    nested.SetSortingOrder(9);
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedFirst.clicks, 3) << "an override below the parent's order sorts under it";

    // The two buttons supply the only graphics, as the bare Panel rectangle adds no entry. At
    // order 9 the nested canvas is drawn before the outer one at 10, which puts Second at the
    // front of the list.
    const std::vector<UiGraphicEntry> drawn = CollectUiGraphics(scene.world);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.front().graphic->Owner().Name(), "Second") << "drawn first, back to front";
}

TEST(UiEventSystem, CanvasGroupsDecideWhatBlocksAndWhatReacts) {
    test::UiTestScene scene;
    Button& below = scene.AddWidget<Button>(scene.AddCanvas("Below", 0), "Below", {0, 0}, {1000, 500});
    GameObject& top = scene.AddCanvas("Top", 1);
    Button& above = scene.AddWidget<Button>(top, "Above", {0, 0}, {1000, 500});
    CanvasGroup& group = top.AddComponent<CanvasGroup>();
    ClickCounter clickedBelow, clickedAbove;
    clickedBelow.Watch(below);
    clickedAbove.Watch(above);

    // The group sits on the Top canvas and so governs Above as its child. Blocking and
    // interactability are switched separately, because the first decides whether the pointer stops
    // here and the second whether the button responds.
    group.SetBlocksRaycasts(false);
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedBelow.clicks, 1) << "a group that does not block lets the click through";
    EXPECT_EQ(clickedAbove.clicks, 0);

    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedAbove.clicks, 0) << "a group that is not interactable disables its buttons";
    EXPECT_EQ(clickedBelow.clicks, 1) << "but they still stop the pointer";
    EXPECT_EQ(above.CurrentState(), Selectable::State::Disabled);

    // A nested group that ignores its parents is interactable again.
    CanvasGroup& inner = above.Owner().AddComponent<CanvasGroup>();
    // The outer group is still not interactable at this point. Ignoring parents cuts that setting
    // off, so the click count of Above goes from 0 to 1.
    inner.SetIgnoreParentGroups(true);
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedAbove.clicks, 1);

    // The button's own switch is enough to stop the click even though its group now allows it;
    // both have to agree before a press counts.
    above.SetInteractable(false);
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedAbove.clicks, 1) << "a button switched off itself";

    // Neither group nor raycast target: a graphic that is not a raycast target is not hit at all.
    above.TargetGraphic()->SetRaycastTarget(false);
    // With its graphic out of the raycast, Above no longer stops the pointer, and the click
    // reaches Below, whose total goes from 1 to 2.
    scene.Click(0, kCentre);
    EXPECT_EQ(clickedBelow.clicks, 2);

    // Group alphas multiply down to the drawn colour, up to a group that ignores its parents.
    group.SetAlpha(0.5f);
    // Taking the parents back into account is what makes both alphas count: 0.5 * 0.5 = 0.25. Had
    // inner gone on ignoring them, its own 0.5 would be the whole result.
    inner.SetIgnoreParentGroups(false);
    inner.SetAlpha(0.5f);
    const std::vector<UiGraphicEntry> drawn = CollectUiGraphics(scene.world);
    ASSERT_EQ(drawn.size(), 2u);
    // Above is the last entry because its canvas sorts at 1 against 0 for Below. It is still
    // switched off from the earlier step, so its disabled tint is multiplied in after the group
    // alpha.
    EXPECT_FLOAT_EQ(drawn.back().group.alpha, 0.25f);
    EXPECT_FLOAT_EQ(drawn.back().color.a, 0.25f * above.Colors().disabled.a) << "disabled tint alpha too";
}

TEST(UiEventSystem, AClickNeedsPressAndReleaseOnTheSameButton) {
    test::UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    Button& left = scene.AddWidget<Button>(canvas, "Left", {0, 0}, {500, 500});
    Button& right = scene.AddWidget<Button>(canvas, "Right", {500, 0}, {500, 500});
    ClickCounter clickedLeft, clickedRight;
    clickedLeft.Watch(left);
    clickedRight.Watch(right);

    scene.events.PointerDown(0, {100, 100});
    EXPECT_EQ(left.CurrentState(), Selectable::State::Pressed);
    // The pointer stays down while it crosses from Left (x 0..500) to Right (x 500..1000). Right
    // is highlighted by the hover, but the press still belongs to Left.
    scene.events.PointerMove(0, {600, 100});
    EXPECT_EQ(left.CurrentState(), Selectable::State::Normal) << "held but no longer over it";
    EXPECT_EQ(right.CurrentState(), Selectable::State::Highlighted);
    scene.events.PointerUp(0, {600, 100});
    EXPECT_EQ(clickedLeft.clicks + clickedRight.clicks, 0) << "pressed on one, released on the other";

    // Leaving and coming back before the release still clicks (no drag handler is involved).
    scene.events.PointerDown(0, {100, 100});
    scene.events.PointerMove(0, {600, 100});
    scene.events.PointerMove(0, {120, 100});
    scene.events.PointerUp(0, {120, 100});
    EXPECT_EQ(clickedLeft.clicks, 1);

    // A touch leaves nothing hovered once the finger is gone; a second finger is a pointer of its own.
    scene.events.PointerDown(1, {700, 100});
    scene.events.PointerDown(2, {100, 100});
    // Pointer 2 is already down on Left when pointer 1 is released over Right. Both clicks must
    // still arrive, which they can only do if presses are kept per pointer id.
    scene.events.PointerUp(1, {700, 100});
    // The release alone does not say that the finger has left, so a touch is ended by this second
    // call. It also drops the hover, which is why Right ends up Normal and not Highlighted.
    scene.events.PointerGone(1);
    EXPECT_FALSE(scene.events.IsPointerOverUi(1));
    EXPECT_TRUE(scene.events.IsPointerOverUi(2));
    scene.events.PointerUp(2, {100, 100});
    EXPECT_EQ(clickedRight.clicks, 1);
    EXPECT_EQ(clickedLeft.clicks, 2);
    EXPECT_EQ(right.CurrentState(), Selectable::State::Normal);
}

/// Records drags, like a scroll view that holds buttons.
class DragRecorder : public Behaviour, public IDragHandler {
public:
    // Positions are logged as whole pixels of x, and all three callbacks share one list, so a
    // comparison checks their order as well as their values.
    std::vector<std::string> log;
    void OnBeginDrag(const PointerEventData& e) override { log.push_back("begin " + std::to_string(int(e.position.x))); }
    void OnDrag(const PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.position.x))); }
    void OnEndDrag(const PointerEventData& e) override { log.push_back("end " + std::to_string(int(e.position.x))); }
};

TEST(UiEventSystem, MovingPastTheDragThresholdStartsADragAndCancelsTheClick) {
    test::UiTestScene scene;
    // The threshold is inclusive: a move of 9 pixels stays a click, and one of exactly 10 starts a
    // drag.
    scene.events.SetDragThreshold(10);
    GameObject& list = scene.AddRect(scene.AddCanvas("Canvas"), "List", {0, 0}, {1000, 500});
    DragRecorder& drags = list.AddComponent<DragRecorder>();
    // Item covers x 400..600, so the positions used below all stay on it. A missing click is
    // therefore due to the drag and not to a release outside the button. The list has no graphic
    // and gets its drags through the button that was hit.
    Button& item = scene.AddWidget<Button>(list, "Item", {400, 200}, {200, 100});
    ClickCounter clicked;
    clicked.Watch(item);

    scene.events.PointerDown(0, {500, 250});
    scene.events.PointerMove(0, {509, 250});
    scene.events.PointerUp(0, {509, 250});
    EXPECT_EQ(clicked.clicks, 1) << "9 pixels is a wobble, not a drag";
    EXPECT_TRUE(drags.log.empty());

    scene.events.PointerDown(0, {500, 250});
    scene.events.PointerMove(0, {510, 250});
    EXPECT_FALSE(item.IsPointerDown()) << "the list took the drag, so the button's press ended";
    scene.events.PointerMove(0, {530, 250});
    scene.events.PointerUp(0, {530, 250});
    EXPECT_EQ(clicked.clicks, 1) << "a drag is no click";
    // The move that reaches the threshold yields both a begin and a drag at 510. The release adds
    // just an end at 530, without another drag before it.
    EXPECT_EQ(drags.log, (std::vector<std::string>{"begin 510", "drag 510", "drag 530", "end 530"}));
}

/// Records enter and exit on the object it sits on.
class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Has to be set before the pointer first reaches the object, because the handlers use it
    // without a null check. Several recorders point to the same list, which makes the order of
    // events across objects visible.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { log->push_back("enter " + Owner().Name()); }
    void OnPointerExit(const PointerEventData&) override { log->push_back("exit " + Owner().Name()); }
};

/// Records scrolls.
class ScrollRecorder : public Behaviour, public IScrollHandler {
public:
    std::vector<float> scrolls;
    void OnScroll(const PointerEventData& e) override { scrolls.push_back(e.scrollDelta.y); }
};

TEST(UiEventSystem, HoverEntersAndExitsTheChainBelowTheCommonParentAndScrollsReachTheFirstHandler) {
    test::UiTestScene scene;
    std::vector<std::string> log;
    // Panel has no graphic, so the pointer cannot hit it directly; it is entered and left only by
    // way of A and B, which get an Image below.
    GameObject& panel = scene.AddRect(scene.AddCanvas("Canvas"), "Panel", {0, 0}, {1000, 500});
    panel.AddComponent<HoverRecorder>().log = &log;
    GameObject& a = scene.AddRect(panel, "A", {0, 0}, {500, 500});
    GameObject& b = scene.AddRect(panel, "B", {500, 0}, {500, 500});
    for (GameObject* object : {&a, &b}) {
        object->AddComponent<Image>();
        object->AddComponent<HoverRecorder>().log = &log;
    }

    scene.events.PointerMove(-1, {100, 100});
    // Going from A to B compares the two parent chains. Panel is in both, so it gets neither an
    // exit nor a second enter, while on the first move A was entered before Panel.
    scene.events.PointerMove(-1, {700, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter Panel", "exit A", "enter B"}))
        << "the shared parent stays entered";
    EXPECT_TRUE(scene.events.IsPointerOverUi(-1));
    // The handler is added while the pointer already hovers over B, and the scroll still finds it,
    // so the search up the parents does not depend on what was there when the hover began.
    ScrollRecorder& scroll = panel.AddComponent<ScrollRecorder>();
    scene.events.Scroll(-1, {0, 3});
    EXPECT_EQ(scroll.scrolls, (std::vector<float>{3})) << "from B up to the panel";

    // Hiding what lies under a still mouse exits it at the end of the frame.
    log.clear();
    b.SetActive(false);
    // No pointer call follows the hiding, so it has to be the tick that notices the change. Panel
    // gets its exit since nothing below it is hit any more.
    scene.world.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Panel"})) << "an inactive object gets no events";
    EXPECT_FALSE(scene.events.IsPointerOverUi(-1));
    scene.events.Scroll(-1, {0, 1});
    EXPECT_EQ(scroll.scrolls.size(), 1u) << "a scroll over nothing goes nowhere";
}

/// Runs an action after the frame's late updates, when the event system has already looked at the UI.
class EndOfFrameAction : public Behaviour {
public:
    void Run(std::function<void()> action) { StartRoutine(Body(std::move(action))); }

private:
    // The action is taken by value so that it lives in the coroutine's own frame. A reference
    // would dangle, because Run returns while the body is still suspended.
    Routine Body(std::function<void()> action) {
        co_await WaitForEndOfFrame{};
        action();
    }
};

TEST(UiEventSystem, WhatIsDestroyedAfterTheFrameIsNeverTouchedAgain) {
    test::UiTestScene scene;
    std::vector<std::string> log;
    GameObject& canvas = scene.AddCanvas("Canvas");
    // A and B cover the same area but have no graphic, as do all objects here except G and H. The
    // hover chain of pointer 1 is therefore G and its parent, whichever that is at the time.
    GameObject& a = scene.AddRect(canvas, "A", {0, 0}, {500, 500});
    GameObject& b = scene.AddRect(canvas, "B", {0, 0}, {500, 500});
    GameObject& g = scene.AddRect(a, "G", {0, 0}, {200, 200});
    GameObject& h = scene.AddRect(canvas, "H", {600, 0}, {200, 200});
    for (GameObject* object : {&a, &b, &g, &h})
        object->AddComponent<HoverRecorder>().log = &log;
    g.AddComponent<Image>();
    h.AddComponent<Image>();
    scene.events.PointerMove(1, {100, 400}); // over G, inside A
    scene.events.PointerMove(2, {700, 400}); // over H
    // Drops the enters of G, A and H, so the final comparison sees only what happens after the
    // objects are gone.
    log.clear();

    // Re-parent G away from A, then destroy A and H: both are freed before the event system hears of it.
    canvas.AddComponent<EndOfFrameAction>().Run([&] {
        // G must move before A is destroyed, or it would go along with its parent. Afterwards it
        // still lies under pointer 1, but in a chain that leads to B.
        g.GetTransform().SetParent(&b.GetTransform());
        scene.world.Destroy(a);
        scene.world.Destroy(h);
    });
    scene.world.Tick(0.02f);

    scene.events.PointerMove(1, {110, 400});
    scene.events.PointerMove(2, {710, 400});
    // The old chain G, A becomes G, B. G was already entered and is not entered again, B is new,
    // and A can get no exit because it no longer exists. Pointer 2 finds nothing where H was.
    EXPECT_EQ(log, (std::vector<std::string>{"enter B"})) << "no events for the freed objects";
    EXPECT_EQ(scene.events.HoveredGraphic(1), g.GetComponent<Image>());
    EXPECT_FALSE(scene.events.IsPointerOverUi(2));
}

TEST(UiEventSystem, ADestroyedPressedButtonIsForgotten) {
    test::UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    Button& doomed = scene.AddWidget<Button>(canvas, "Doomed", {0, 0}, {1000, 500});
    bool destroyClicked = false;
    doomed.OnClick().AddListener([&] { destroyClicked = true; });
    scene.events.PointerDown(0, kCentre);
    scene.world.Destroy(doomed.Owner());
    scene.world.Tick(0.02f); // freed at the end of the frame

    // Fills the same rectangle as the destroyed button, so a release judged by position alone
    // would wrongly click it. It is hovered by the release all the same.
    Button& replacement = scene.AddWidget<Button>(canvas, "Replacement", {0, 0}, {1000, 500});
    ClickCounter clicked;
    clicked.Watch(replacement);
    scene.events.PointerUp(0, kCentre);
    EXPECT_FALSE(destroyClicked);
    EXPECT_EQ(clicked.clicks, 0) << "the release of a press on something else";
    EXPECT_EQ(scene.events.HoveredGraphic(0), replacement.TargetGraphic());
    // A complete press and release on the same pointer id works again, so the lost press leaves no
    // lasting state behind.
    scene.Click(0, kCentre);
    EXPECT_EQ(clicked.clicks, 1);
}

/// Two buttons side by side on the top half of the screen, inside a panel; "Keep" stays when "Main" goes.
struct FocusScene : test::UiTestScene {
    // Members are initialised in the order they are declared, after the base scene, so the canvas
    // must come before the panel and buttons built on it. On screen Main is centred at (200, 150)
    // and Keep at (700, 150).
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& panel = AddRect(canvas, "Panel", {0, 0}, {1000, 500});
    Button& main = AddWidget<Button>(panel, "Main", {100, 300}, {200, 100});
    // Placed on the canvas and not in the panel, so hiding, locking, fading or destroying the
    // panel leaves this button usable.
    Button& keep = AddWidget<Button>(canvas, "Keep", {600, 300}, {200, 100});
    ClickCounter clicked;

    FocusScene() { clicked.Watch(main); }

    /// A window on a higher canvas whose backdrop covers the whole screen, with one button.
    Button& OpenWindow() {
        GameObject& window = AddCanvas("Window", 100);
        GameObject& backdrop = AddRect(window, "Backdrop", {0, 0}, {1000, 500});
        // The image is what stops the pointer. A bare rectangle is not hit, and the buttons under
        // the window would remain reachable.
        backdrop.AddComponent<Image>();
        return AddWidget<Button>(backdrop, "Close", {400, 100}, {200, 100});
    }
};

TEST(UiEventSystemFocus, NavigationShowsFocusAndAPointerPressDoesNot) {
    FocusScene scene;
    EXPECT_TRUE(scene.events.FocusNext(false));
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.main) << "Tab with nothing focused starts at the first";
    EXPECT_TRUE(scene.events.FocusVisible());
    EXPECT_TRUE(scene.main.ShowsFocus());
    EXPECT_EQ(scene.main.CurrentState(), Selectable::State::Highlighted);
    EXPECT_EQ(scene.keep.CurrentState(), Selectable::State::Normal);

    scene.Click(0, {700, 150});
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.keep);
    EXPECT_FALSE(scene.events.FocusVisible()) << "a click selects without a focus ring";
    EXPECT_FALSE(scene.keep.ShowsFocus());

    // Navigation starts from the control the click selected, although its focus was not shown; the
    // move is what makes the focus visible again.
    EXPECT_TRUE(scene.events.Navigate(NavDirection::Left));
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.main) << "moves on from the clicked control";
    EXPECT_TRUE(scene.events.FocusVisible());
    EXPECT_FALSE(scene.events.Navigate(NavDirection::Left)) << "nothing further left: focus stays";
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.main);
}

TEST(UiEventSystemFocus, SubmitWithNothingFocusedOnlyFocusesThenPressesOncePerCall) {
    FocusScene scene;
    // Submit returns true only when it pressed something. With no focus it selects the first
    // control and returns false, so the second call is the one that clicks.
    EXPECT_FALSE(scene.events.Submit());
    EXPECT_EQ(scene.clicked.clicks, 0) << "nothing unseen is pressed";
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.main);
    EXPECT_TRUE(scene.events.Submit());
    EXPECT_EQ(scene.clicked.clicks, 1);
    scene.main.SetInteractable(false);
    EXPECT_FALSE(scene.events.Submit());
    EXPECT_EQ(scene.clicked.clicks, 1) << "a control that went non-interactable is not pressed";
}

TEST(UiEventSystemFocus, SubmitDoesWhatAClickDoesForEachKindOfControl) {
    test::UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    Toggle& toggle = scene.AddWidget<Toggle>(canvas, "Toggle", {0, 400}, {100, 100});
    Dropdown& dropdown = scene.AddWidget<Dropdown>(canvas, "Dropdown", {200, 400}, {200, 50});
    InputField& field = scene.AddWidget<InputField>(canvas, "Field", {500, 400}, {200, 50});
    dropdown.SetOptions({"One", "Two"});

    scene.events.FocusNext(false);
    ASSERT_EQ(scene.events.CurrentSelected(), &toggle);
    scene.events.Submit();
    // The toggle starts out on, so one submit turns it off, as a click would.
    EXPECT_FALSE(toggle.IsOn());

    scene.events.FocusNext(false);
    ASSERT_EQ(scene.events.CurrentSelected(), &dropdown);
    scene.events.Submit();
    EXPECT_TRUE(dropdown.IsExpanded());
    // The shown list covers the screen: focus goes into it, and pressing an item chooses it.
    EXPECT_FALSE(scene.events.Submit()) << "the dropdown itself is covered now";
    // The refused submit moved the focus to the first item of the list. One step down reaches
    // "Two", so submitting it sets the value to index 1.
    EXPECT_TRUE(scene.events.Navigate(NavDirection::Down));
    EXPECT_TRUE(scene.events.Submit());
    EXPECT_EQ(dropdown.Value(), 1);
    // The list is checked after a frame; its items are gone by then, and the focus that was on one
    // of them is dropped.
    scene.world.Tick(0.02f);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(scene.events.CurrentSelected(), nullptr) << "the chosen item went with its list";

    // Stepping backwards with nothing focused starts at the end of the reading order, which is the
    // field at the right of the row.
    scene.events.FocusNext(true);
    ASSERT_EQ(scene.events.CurrentSelected(), &field);
    EXPECT_TRUE(field.IsFocused()) << "focus on a field starts an edit, as a tap does";
    scene.events.Submit();
    scene.events.TextInput("ok");
    EXPECT_EQ(field.GetText(), "ok") << "pressing a field being edited keeps the edit going";
}

TEST(UiEventSystemFocus, FocusOnAControlThatGoesIsDropped) {
    struct Case {
        const char* name;
        std::function<void(FocusScene&)> remove;
    };
    // The ways to lose a control include an alpha of 0 and a locked group, which drop the focus
    // just as hiding or destroying does. The button's own SetInteractable is not among them, since
    // that keeps the focus.
    const Case cases[] = {
        {"hidden", [](FocusScene& s) { s.main.Owner().SetActive(false); }},
        {"parent hidden", [](FocusScene& s) { s.panel.SetActive(false); }},
        {"disabled", [](FocusScene& s) { s.main.SetEnabled(false); }},
        {"faded out", [](FocusScene& s) { s.panel.AddComponent<CanvasGroup>().SetAlpha(0.0f); }},
        {"group locked", [](FocusScene& s) { s.panel.AddComponent<CanvasGroup>().SetInteractable(false); }},
        {"destroyed", [](FocusScene& s) { s.world.Destroy(s.main.Owner()); }},
        {"parent destroyed", [](FocusScene& s) { s.world.Destroy(s.panel); }},
    };
    for (const Case& c : cases) {
        FocusScene scene;
        scene.events.FocusNext(false);
        ASSERT_EQ(scene.events.CurrentSelected(), &scene.main) << c.name;
        c.remove(scene);
        // The focus is checked after a full frame, which also lets the destroyed cases take
        // effect.
        scene.world.Tick(0.02f);
        EXPECT_EQ(scene.events.CurrentSelected(), nullptr) << c.name;
        EXPECT_FALSE(scene.events.FocusVisible()) << c.name;
        // The press after the loss must not hit anything unseen: it returns false and only moves
        // the focus to Keep.
        EXPECT_FALSE(scene.events.Submit()) << c.name;
        EXPECT_EQ(scene.events.CurrentSelected(), &scene.keep) << c.name << ": focus starts again from what is left";
    }
}

TEST(UiEventSystemFocus, AControlLockedForAMomentKeepsTheFocusAndIgnoresPresses) {
    FocusScene scene;
    scene.events.FocusNext(false);
    scene.main.SetInteractable(false); // a cooldown after a press
    scene.world.Tick(0.02f);
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.main);
    // Unlike a lost or covered control, a locked one holds on to the focus, so repeated presses
    // during the lock cannot spill over to a neighbour.
    EXPECT_FALSE(scene.events.Submit());
    EXPECT_EQ(scene.clicked.clicks, 0);
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.main) << "pressing again does not send focus elsewhere";

    scene.main.SetInteractable(true);
    EXPECT_TRUE(scene.events.Submit());
    EXPECT_EQ(scene.clicked.clicks, 1);

    scene.main.SetInteractable(false);
    EXPECT_TRUE(scene.events.FocusNext(false));
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.keep) << "Tab moves on from a locked control";
    // Keep is the only control left to step to, so the step wraps round to it and still returns
    // true.
    EXPECT_TRUE(scene.events.FocusNext(false));
    EXPECT_EQ(scene.events.CurrentSelected(), &scene.keep) << "and does not come back to it while it is locked";
}

TEST(UiEventSystemFocus, AWindowOpenedOverTheFocusTakesTheNextPress) {
    FocusScene scene;
    scene.events.FocusNext(false);
    Button& close = scene.OpenWindow();
    ClickCounter closed;
    closed.Watch(close);
    // Main is still selected but lies under the backdrop, so the submit turns into a move of the
    // focus to Close, and the next one presses it.
    EXPECT_FALSE(scene.events.Submit());
    EXPECT_EQ(scene.clicked.clicks, 0) << "the covered control is not pressed";
    EXPECT_EQ(scene.events.CurrentSelected(), &close);
    EXPECT_TRUE(scene.events.FocusNext(false));
    EXPECT_EQ(scene.events.CurrentSelected(), &close) << "Tab stays inside the window";
    EXPECT_TRUE(scene.events.Submit());
    EXPECT_EQ(closed.clicks, 1);
}

TEST(UiEventSystemFocus, ClearFocusTellsWhetherThePlayerSawIt) {
    struct Case {
        const char* name;
        std::function<void(FocusScene&)> select;
        // What ClearFocus must return: true only if the focus was shown and its control was not
        // covered. The selection is cleared whichever it returns.
        bool seen;
    };
    const Case cases[] = {
        {"navigated", [](FocusScene& s) { s.events.FocusNext(false); }, true},
        {"clicked", [](FocusScene& s) { s.Click(0, {200, 150}); }, false},
        {"covered by a window",
         [](FocusScene& s) {
             s.events.FocusNext(false);
             // No tick follows the opening, so the covering has to be noticed when ClearFocus is
             // called and not at the end of a frame.
             s.OpenWindow();
         },
         false},
        {"nothing", [](FocusScene&) {}, false},
    };
    for (const Case& c : cases) {
        FocusScene scene;
        c.select(scene);
        EXPECT_EQ(scene.events.ClearFocus(), c.seen) << c.name;
        EXPECT_EQ(scene.events.CurrentSelected(), nullptr) << c.name;
    }
}

} // namespace
} // namespace hh
