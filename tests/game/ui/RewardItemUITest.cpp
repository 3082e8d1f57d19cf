/*
 * Exercises the countdown chips shown for timed power-ups. The rounding and label text are plain
 * static calls, checked from tables without a scene. The fixture tests load the shipped widget
 * layout, hand records to the offers component and move time on with Step. A finished chip goes in
 * two stages, which the tests check separately: it leaves the offers' list first, and its object
 * is destroyed only after the shrink has run.
 */
#include "game/ui/RewardItemUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItemData.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/RewardWidgetRig.h"

namespace hh::game {
namespace {

using test::RewardWidgetRig;

struct RoundCase {
    float left;
    int32_t shown;
};

TEST(RewardItemUISeconds, RoundToTheNearestWholeSecondWithHalvesToEven) {
    // Both 2.5 and 3.5 are needed: rounding halves up would give 3 for the first, and truncating
    // would give 3 for the second. The -0.6 case shows that an overdue time goes below zero and is
    // not clamped. The halves stay exact when added to 100 in float, so they really are ties.
    const RoundCase cases[] = {{2.5f, 2}, {3.5f, 4}, {0.4f, 0}, {0.5f, 0}, {1.5f, 2}, {2.6f, 3}, {-0.6f, -1}, {59.9f, 60}};
    for (const RoundCase& c : cases)
        EXPECT_EQ(RewardItemUI::SecondsLeft(100.0f + c.left, 100.0), c.shown) << c.left << " s left";
}

struct EffectCase {
    int64_t kind;
    float value;
    const char* shown;
};

TEST(RewardItemUIEffect, NamesTheMultiplierAndWhatItRaises) {
    // A whole multiplier prints without decimals, while 1.5 keeps its fraction.
    const EffectCase cases[] = {{1, 1.5f, "×1.5 SPEED"}, {2, 2.0f, "×2 LOAD"}, {3, 2.0f, "×2 POWER"},
                                {4, 3.0f, "×3 STRENGTH"}, {5, 2.0f, "×2 PARTNER"}};
    for (const EffectCase& c : cases) {
        RewardItemData record(-1, 0);
        record.SetRewardTypeId(c.kind);
        record.SetRewardValue(c.value);
        EXPECT_EQ(RewardItemUI::EffectText(record), c.shown) << "kind " << c.kind;
    }
}

struct RewardItemUITest : RewardWidgetRig {
    // Members initialise in declaration order, so the layout has to be declared before the offers
    // component that is looked up in it.
    GameObject& widgets = LoadLayout("RewardWidgets");
    RewardOffers& offers = *widgets.GetComponent<RewardOffers>();

    // The expiry is an absolute time on the rig's clock, so any Step between making the record and
    // showing it shortens the count.
    std::shared_ptr<RewardItemData> TakenFor(float seconds, int64_t kind = 1) {
        auto record = PowerUp(kind);
        record->SetExpireTime(static_cast<float>(Now()) + seconds);
        return record;
    }
    static std::string Shown(const RewardItemUI& widget) { return widget.countdownText->GetText(); }
    /// Widgets still in the world, shrinking ones included.
    int WidgetObjects() const { return widgets.Find("RewardItemGroup")->GetTransform().ChildCount(); }
};

TEST_F(RewardItemUITest, CountsDownOncePerSecondAndGoesAwayAtZero) {
    Step(1.0f);
    // The extra 0.2 keeps every sample clear of a half: 3.2, 2.2, 1.2 and 0.2 seconds left read 3,
    // 2, 1 and 0 even if the clock drifts slightly.
    offers.ShowRewardItemUI(TakenFor(3.2f));
    ASSERT_EQ(offers.RewardItemUIs().size(), 1u);
    // This reference outlives the list entry because the object remains while it shrinks, but it
    // must not be used after the last Step below.
    RewardItemUI& widget = *offers.RewardItemUIs()[0];
    EXPECT_EQ(Shown(widget), "3s") << "the first count comes with the widget";
    std::vector<std::string> seen{Shown(widget)};
    for (int second = 0; second < 3 && !offers.RewardItemUIs().empty(); ++second) {
        Step(1.0f);
        seen.push_back(Shown(widget));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3s", "2s", "1s", "0s"}));
    EXPECT_TRUE(offers.RewardItemUIs().empty()) << "at 0 the widget leaves the list";
    EXPECT_TRUE(widget.IsOver());
    Step(RewardItemUI::ResizeDuration + 0.25f);
    EXPECT_EQ(WidgetObjects(), 0) << "it shrinks away and is destroyed";
}

TEST_F(RewardItemUITest, TheChipSaysWhatThePowerUpDoesBesideItsSeconds) {
    auto record = TakenFor(29.0f, 3);
    record->SetRewardValue(2.0f);
    offers.ShowRewardItemUI(record);
    const RewardItemUI& widget = *offers.RewardItemUIs().at(0);
    ASSERT_NE(widget.effectText, nullptr) << "the shipped chip has an effect label";
    EXPECT_EQ(widget.effectText->GetText() + " " + Shown(widget), "×2 POWER 29s");
}

TEST_F(RewardItemUITest, GrowsInWhenShownAndShrinksWhenDismissed) {
    offers.ShowRewardItemUI(TakenFor(30.0f));
    RewardItemUI& widget = *offers.RewardItemUIs()[0];
    const RectTransform& rect = *RectTransform::Of(widget.Owner());
    Step(RewardItemUI::ResizeDuration + kFrame);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(240.0f, 100.0f));
    widget.Dismiss();
    widget.UpdateCountDown();
    EXPECT_EQ(Shown(widget), "30s") << "a dismissed widget counts no more";
    Step(RewardItemUI::ResizeDuration - 2 * kFrame);
    // Stops the test here if the object is already gone, since the next line reads its rect.
    ASSERT_EQ(WidgetObjects(), 1);
    EXPECT_LT(rect.SizeDelta().x, 240.0f);
    // Two frames short plus three frames ends one frame past the shrink time.
    Step(3 * kFrame);
    EXPECT_EQ(WidgetObjects(), 0);
}

TEST_F(RewardItemUITest, ARecordThatNeverGotAnEndTimeEndsOnTheFirstPass) {
    Step(2.0f);
    offers.ShowRewardItemUI(PowerUp(2));
    ASSERT_EQ(offers.RewardItemUIs().size(), 1u) << "its first count runs before it is listed";
    Step(1.0f);
    EXPECT_TRUE(offers.RewardItemUIs().empty());
}

TEST_F(RewardItemUITest, OneWidgetPerRecordObjectStackedDownward) {
    auto record = TakenFor(30.0f);
    // The copy has equal fields at another address, which separates matching by object from
    // matching by value.
    auto twin = std::make_shared<RewardItemData>(*record);
    offers.ShowRewardItemUI(record);
    offers.ShowRewardItemUI(record);
    EXPECT_EQ(offers.RewardItemUIs().size(), 1u) << "the same record shows once";
    offers.ShowRewardItemUI(twin);
    ASSERT_EQ(offers.RewardItemUIs().size(), 2u) << "an equal but distinct record gets its own widget";
    // Lower rows have smaller y, so first minus second gives a positive spacing.
    const float y0 = RectTransform::Of(offers.RewardItemUIs()[0]->Owner())->AnchoredPosition().y;
    const float y1 = RectTransform::Of(offers.RewardItemUIs()[1]->Owner())->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(y0 - y1, RewardOffers::RewardItemUISpacing);
}

TEST_F(RewardItemUITest, TheIconFollowsTheKindAndUnknownKindsKeepIt) {
    const std::pair<int64_t, const char*> cases[] = {{1, "RunningShoes"}, {2, "EnergyDrink"}, {3, "ProteinPowder"},
                                                     {4, "Strength"}, {5, "Strength"}, {0, "Strength"}};
    for (const auto& [kind, sprite] : cases) {
        // A new record each time adds another chip, so the newest one is at the back of the list.
        offers.ShowRewardItemUI(TakenFor(30.0f, kind));
        const RewardItemUI& widget = *offers.RewardItemUIs().back();
        EXPECT_EQ(widget.iconImage->Sprite(), sprite) << "kind " << kind;
    }
}

} // namespace
} // namespace hh::game
