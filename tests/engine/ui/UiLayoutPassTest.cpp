#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

namespace hh {
namespace {

/// A HUD-like tree: two panels on a scaled canvas, a bar stretched over the first, a label and a badge in it.
struct Tree {
    test::UiTestScene scene{{1000.0f, 500.0f}};
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& panel = scene.AddRect(canvas, "Panel", {100.0f, 50.0f}, {400.0f, 200.0f});
    GameObject& other = scene.AddRect(canvas, "Other", {600.0f, 300.0f}, {200.0f, 100.0f});
    GameObject& bar = scene.AddRect(panel, "Bar", {0.0f, 0.0f}, {0.0f, 0.0f});
    GameObject& badge = scene.AddRect(panel, "Badge", {20.0f, 120.0f}, {50.0f, 50.0f});
    Text& label = scene.AddRect(panel, "Label", {80.0f, 120.0f}, {200.0f, 50.0f}).AddComponent<Text>();
    GameObject& slot = scene.world.CreateObject("Slot", &badge); // no rectangle yet

    Tree() {
        RectTransform::Of(other)->SetPivot(glm::vec2(0.5f));
        canvas.AddComponent<CanvasScaler>().SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        RectTransform& stretched = *RectTransform::Of(bar);
        stretched.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
        stretched.SetSizeDelta({-20.0f, -10.0f});
        label.SetText("12,500");
        Frame();
    }

    Canvas& Root() { return *canvas.GetComponent<Canvas>(); }
    void Frame() { scene.events.LateUpdate(0.0f); }

    /// Every rectangle's transform and anchored position, in the order they were made.
    std::vector<glm::vec2> Placements() const {
        std::vector<glm::vec2> out;
        for (const GameObject* object : {&panel, &other, &bar, &badge, &label.Owner()})
            if (const RectTransform* rect = RectTransform::Of(*object)) {
                out.push_back(glm::vec2(object->GetTransform().LocalPosition()));
                out.push_back(rect->AnchoredPosition());
            }
        out.push_back(glm::vec2(slot.GetTransform().LocalPosition()));
        return out;
    }
};

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
    bool laysOut; ///< whether the frame after it needs a pass
};

// One tree laid out as frames do (only after a change), a twin laid out in full every frame: after each change, and
// after a resize of the panels in the next frame (which reads what the change left), both hold the same places.
TEST(UiLayoutPass, AFrameLaysOutOnlyAfterAChangeAndMissesNone) {
    const Change changes[] = {
        {"nothing", [](Tree&) {}, false},
        {"a new text", [](Tree& t) { t.label.SetText("13,000 and more"); }, false},
        {"a new size", [](Tree& t) { RectTransform::Of(t.panel)->SetSizeDelta({500.0f, 220.0f}); }, false},
        {"a panel hidden", [](Tree& t) { t.other.SetActive(false); }, false},
        {"moved from outside", [](Tree& t) { t.badge.GetTransform().SetLocalPosition({-150.0f, 30.0f, 0.0f}); },
         false},
        {"moved to another parent", [](Tree& t) { t.badge.GetTransform().SetParent(&t.other.GetTransform()); }, true},
        {"moved behind its sibling", [](Tree& t) { t.badge.GetTransform().SetAsFirstSibling(); }, true},
        {"a rectangle added",
         [](Tree& t) {
             t.slot.AddComponent<RectTransform>();
             t.slot.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
         },
         true},
        {"the canvas scaler off", [](Tree& t) { t.canvas.GetComponent<CanvasScaler>()->SetEnabled(false); }, true},
        {"the canvas moved from outside",
         [](Tree& t) { t.canvas.GetTransform().SetLocalPosition({10.0f, 10.0f, 0.0f}); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Tree lazy, full;
        lazy.Frame(); // the twin's making was a change too (the counts are the process's)
        const uint64_t before = lazy.Root().LayoutCount();
        for (Tree* tree : {&lazy, &full})
            change.apply(*tree);
        lazy.Frame();
        full.scene.events.UpdateLayout();
        EXPECT_EQ(lazy.Root().LayoutCount() - before, change.laysOut ? 1u : 0u);
        EXPECT_EQ(lazy.Placements(), full.Placements());
        EXPECT_EQ(lazy.canvas.GetTransform().LocalPosition(), full.canvas.GetTransform().LocalPosition());

        for (Tree* tree : {&lazy, &full}) {
            RectTransform::Of(tree->panel)->SetSizeDelta({300.0f, 150.0f});
            RectTransform::Of(tree->other)->SetSizeDelta({250.0f, 140.0f});
        }
        lazy.Frame();
        full.scene.events.UpdateLayout();
        EXPECT_EQ(lazy.Placements(), full.Placements()) << "after the panels' resize";
        const uint64_t settled = lazy.Root().LayoutCount();
        lazy.Frame();
        EXPECT_EQ(lazy.Root().LayoutCount(), settled) << "a frame without changes lays nothing out";
    }
}

} // namespace
} // namespace hh
