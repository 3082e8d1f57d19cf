/*
 * Opens a small form through the UI manager and checks what UGuiForm makes of it: its sorting, its
 * set-up and localisation at init, the main font and the fade-in. The fixture first writes the
 * template and registers the translation and the group, since Open relies on them. Open requests
 * the form, pumps a frame and returns the instance, whose canvas, labels and alpha the tests then
 * read. The fade test counts pumped frames, including the one inside Open.
 */
#include "game/ui/UGuiForm.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FormRig.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIExtension.h"

namespace hh::game {
namespace {

using test::FormRig;
using test::ProbeForm;

// Each child serves a check: Badge sits 12 - 5 = 7 above the form's own order, Hint is inactive
// and Blank has no text. CanvasGroup and GraphicRaycaster are left out, so finding them after
// opening proves that they were added.
constexpr const char* kLayeredForm = R"({
  "name": "Layered",
  "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "ProbeForm"}],
  "children": [
    {"name": "Badge", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 12}]},
    {"name": "Title", "components": [{"type": "Text", "text": "Hello"}]},
    {"name": "Hint", "active": false, "components": [{"type": "Text", "text": "Hello"}]},
    {"name": "Blank", "components": [{"type": "Text"}]}
  ]
})";

struct UGuiFormTest : FormRig {
    UGuiFormTest() {
        WriteForm("Layered", kLayeredForm);
        localization.AddRawString("Hello", "Bonjour");
        ui.AddUIGroup("Popups", 1, [](GameObject& group) -> fw::IUIGroupHelper& {
            return group.AddComponent<UGuiGroupHelper>();
        });
    }

    fw::UIForm& Open() {
        const int id = ui.OpenUIForm(Asset("Layered"), "Popups");
        // OpenUIForm gives back only an id; the form is looked up after this frame, which also
        // runs the first step of its fade.
        Pump();
        fw::UIForm* form = ui.GetUIForm(id);
        HH_ASSERT(form, "the test form did not open");
        return *form;
    }
    static ProbeForm& Logic(fw::UIForm& form) { return dynamic_cast<ProbeForm&>(form.Logic()); }
    static Canvas& Badge(fw::UIForm& form) { return *form.Handle().Find("Badge")->GetComponent<Canvas>(); }
    static float Alpha(fw::UIForm& form) { return Logic(form).GetCanvasGroup()->Alpha(); }
};

TEST_F(UGuiFormTest, SortsEachFormByGroupDepthAndPlaceKeepingNestedCanvasOffsets) {
    // Elements of a braced list are evaluated from left to right, so forms[0] is opened first and
    // gets place 0.
    fw::UIForm* forms[] = {&Open(), &Open(), &Open()};
    for (int place = 0; place < 3; ++place) {
        fw::UIForm& form = *forms[place];
        SCOPED_TRACE(testing::Message() << "place " << place);
        EXPECT_EQ(form.DepthInUIGroup(), place);
        EXPECT_EQ(Logic(form).OriginalDepth(), 5);
        EXPECT_EQ(Logic(form).Depth(), 10000 + 100 * place + 5) << "10000 x group depth + 100 x place + template's";
        EXPECT_EQ(Badge(form).SortingOrder(), Logic(form).Depth() + 7) << "the nested canvas keeps its +7";
    }
    // Written out for the third form: 10000 x 1 + 100 x 2 + 5 = 10205, which puts its badge at
    // 10212.
    EXPECT_EQ(Logic(*forms[2]).Depth(), 10205);
    EXPECT_EQ(ui.GetUIGroup("Popups")->Holder().GetComponent<Canvas>()->SortingOrder(), 10000);
}

TEST_F(UGuiFormTest, InitSetsUpTheCanvasAndLocalisesEveryLabelInactiveOnesToo) {
    fw::UIForm& form = Open();
    GameObject& object = form.Handle();
    Canvas* canvas = object.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_NE(object.GetComponent<CanvasGroup>(), nullptr) << "added when the template has none";
    EXPECT_NE(object.GetComponent<GraphicRaycaster>(), nullptr);
    const RectTransform* rect = RectTransform::Of(object);
    ASSERT_NE(rect, nullptr);
    // Anchors from 0 to 1 with no extra size make the form fill its parent.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(object.Find("Title")->GetComponent<Text>()->GetText(), "Bonjour");
    EXPECT_EQ(object.Find("Hint")->GetComponent<Text>()->GetText(), "Bonjour");
    EXPECT_EQ(object.Find("Blank")->GetComponent<Text>()->GetText(), "") << "an empty label is no key";
}

TEST_F(UGuiFormTest, TheRunsMainFontGoesToEveryLabelOfTheFormsInitialisedAfter) {
    constexpr const char* kMainFont = "Fonts/Main.ttf";
    fw::UIForm& before = Open();
    EXPECT_NE(before.Handle().Find("Title")->GetComponent<Text>()->Font(), kMainFont);
    UGuiForm::SetMainFont(kMainFont);
    UGuiForm::SetMainFont(""); // an empty name is ignored
    // The first form is still open, so this makes a new instance, initialised after the font was
    // set.
    fw::UIForm& after = Open();
    for (const char* label : {"Title", "Hint", "Blank"})
        EXPECT_EQ(after.Handle().Find(label)->GetComponent<Text>()->Font(), kMainFont) << label;
    EXPECT_EQ(gameEntry.context.mainFont, kMainFont) << "the font is the run's, and goes with its context";
}

TEST_F(UGuiFormTest, FadesInOverThreeTenthsOfASecondAndRestartsFromZeroWhenOpenedAgain) {
    constexpr float kStep = FormRig::kFrame / UGuiForm::FadeTime;
    fw::UIForm& form = Open();
    EXPECT_FLOAT_EQ(Alpha(form), kStep) << "the first step runs as the form opens";
    Pump(2);
    EXPECT_FLOAT_EQ(Alpha(form), 3 * kStep);

    ui.CloseUIForm(form);
    fw::UIForm& again = Open();
    EXPECT_EQ(&again, &form) << "the closed instance is reused";
    EXPECT_FLOAT_EQ(Alpha(again), kStep) << "from fully transparent again, not from where the last fade stopped";
    // With the step taken at opening this makes four, still short of 1; the fifth reaches it, so a
    // step is at least a fifth and less than a quarter of the fade.
    Pump(3);
    EXPECT_LT(Alpha(again), 1.0f);
    Pump();
    EXPECT_EQ(Alpha(again), 1.0f);
    Pump();
    EXPECT_EQ(Alpha(again), 1.0f) << "ends exactly on 1";
    EXPECT_EQ(world.Routines().Count(), 0u) << "no fade is left running";
}

TEST_F(UGuiFormTest, AFadeOfNoDurationSetsTheAlphaAtOnce) {
    GameObject& object = world.CreateObject("Panel");
    auto& group = object.AddComponent<CanvasGroup>();
    group.SetAlpha(0.25f);
    // No frame is pumped after this, so the alpha has to be set while the routine starts; the
    // group begins at 0.25 and shows 0.8 only if that happened.
    group.StartRoutine(UIExtension::FadeToAlpha(group, 0.8f, 0.0f));
    EXPECT_EQ(group.Alpha(), 0.8f);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

} // namespace
} // namespace hh::game
