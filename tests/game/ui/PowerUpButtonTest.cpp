/*
 * Builds one button from inline JSON and drives it through SetRewardItemData and ShowADLoadingTip,
 * then reads back what a player would see: texts, sprite, switched-on children, positions and
 * scales. Filling the labels takes effect at once, so those tests step no frames. The tip and the
 * pulse are tweens, so their tests step the rig's clock past known durations before looking.
 */
#include "game/ui/PowerUpButton.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/RewardWidgetRig.h"

namespace hh::game {
namespace {

using test::RewardWidgetRig;

/// A button with every label, the icon and the three decorations.
constexpr const char* kButton = R"({"name": "Root", "components": [{"type": "RectTransform", "stretch": true}],
  "children": [{"name": "Button", "components": [{"type": "RectTransform"},
    {"type": "PowerUpButton", "claimButton": "Claim", "powerUpText": "PowerUp", "timeText": "Time", "titleText": "Title",
     "descText": "Desc", "valueText": "Value", "iconImage": "Icon", "spriteEnergyDrink": "Drink",
     "spriteProteinPowder": "Powder", "spriteRunningShoes": "Shoes", "iconBar": "Bar", "iconMove": "Move",
     "iconLight": "Light", "adLoadingText": "Tip"}],
   "children": [
    {"name": "Claim", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100]}]},
    {"name": "PowerUp", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "p"}]},
    {"name": "Time", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "t"}]},
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "title"}]},
    {"name": "Desc", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "desc"}]},
    {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "value"}]},
    {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Template"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}]},
    {"name": "Move", "components": [{"type": "RectTransform"}]},
    {"name": "Light", "components": [{"type": "RectTransform"}]},
    {"name": "Tip", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "wait"}]}
  ]}]})";

// The rig's constructor registers the UI components before these initialisers run, which lets
// Parse build the JSON. The order of the two members matters as well, because button is looked up
// inside root.
struct PowerUpButtonTest : RewardWidgetRig {
    GameObject& root = Parse(kButton);
    PowerUpButton& button = *root.Find("Button")->GetComponent<PowerUpButton>();

    // The name must be a direct child of Button that carries a Text, since neither lookup is
    // checked.
    std::string Label(const char* name) const { return root.Find(std::string("Button/") + name)->GetComponent<Text>()->GetText(); }
    // Reads the child's own switch, whatever the state of its parents.
    bool Shown(const char* name) const { return root.Find(std::string("Button/") + name)->ActiveSelf(); }
    GameObject& Tip() const { return *root.Find("Button/Tip"); }
};

struct KindCase {
    int64_t kind;
    const char* title;
    const char* description;
    const char* sprite;
    const char* decoration;
};

TEST_F(PowerUpButtonTest, FillsTitleDescriptionValueIconAndDecorationByKind) {
    const KindCase cases[] = {{3, "Protein Powder", "Energy", "Powder", "Light"},
                              {2, "Energy Drink", "Loading Capacity", "Drink", "Bar"},
                              {1, "Running Shoes", "Move Speed", "Shoes", "Move"}};
    // One button serves all three kinds in turn, so each pass also proves that the decoration of
    // the kind before is switched off again: after kind 3 shows Light, kind 2 must hide it and
    // show Bar.
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        button.SetRewardItemData(*PowerUp(c.kind, 1.5f));
        EXPECT_EQ(Label("Title"), c.title);
        EXPECT_EQ(Label("Desc"), c.description);
        EXPECT_EQ(Label("Value"), "x1.5");
        EXPECT_EQ(button.iconImage->Sprite(), c.sprite);
        for (const char* decoration : {"Bar", "Move", "Light"})
            EXPECT_EQ(Shown(decoration), std::string(decoration) == c.decoration) << decoration;
    }
}

TEST_F(PowerUpButtonTest, OtherKindsLeaveEveryLabelAndTheIcon) {
    // The button is fresh from kButton here, so "title", "value" and "Template" are the
    // placeholders of the JSON, and all three decorations are still on as built.
    for (int64_t kind : {4, 5, 0}) {
        button.SetRewardItemData(*PowerUp(kind));
        EXPECT_EQ(Label("Title"), "title") << kind;
        EXPECT_EQ(Label("Value"), "value") << kind;
        EXPECT_EQ(button.iconImage->Sprite(), "Template") << kind;
        EXPECT_TRUE(Shown("Bar") && Shown("Move") && Shown("Light")) << kind;
    }
}

TEST_F(PowerUpButtonTest, TheAdLoadingTipRisesUnderTheClaimControlFadesAndGoesOff) {
    Step(kFrame);
    button.ShowADLoadingTip();
    const Transform& tip = Tip().GetTransform();
    // The claim position is copied while tip is a reference, so the later checks compare a moving
    // tip with a fixed start.
    const glm::vec3 claim = root.Find("Button/Claim")->GetTransform().LocalPosition();
    EXPECT_TRUE(Tip().ActiveSelf());
    EXPECT_FLOAT_EQ(tip.LocalPosition().y, claim.y - PowerUpButton::TipDrop) << "it starts under the claim control";
    // The extra 0.25 s is four frames, enough to be past the end of the rise. The full alpha
    // checked below shows that the fade has not begun by then.
    Step(PowerUpButton::TipRiseDuration + 0.25f);
    EXPECT_NEAR(tip.LocalPosition().y, claim.y - PowerUpButton::TipDrop + PowerUpButton::TipRise, 0.01f);
    EXPECT_FLOAT_EQ(button.AdLoadingText->Color().a, 1.0f);
    // Added to the quarter second already spent, this runs past the rise, the hold and the fade.
    Step(PowerUpButton::TipHold + PowerUpButton::TipFadeDuration);
    EXPECT_FALSE(Tip().ActiveSelf()) << "it ends switched off";
    EXPECT_FALSE(button.AdLoadingTipSequence().IsActive());
}

TEST_F(PowerUpButtonTest, ASecondTipCutsTheFirstShortAndStaysOnScreen) {
    Step(kFrame);
    button.ShowADLoadingTip();
    Step(0.5f);
    button.ShowADLoadingTip();
    // The copied handle still refers to the running animation, so it can be asked about its state
    // after the kill below.
    const Sequence second = button.AdLoadingTipSequence();
    EXPECT_TRUE(Tip().ActiveSelf()) << "the first tip's end must not switch the new one off";
    // The count of killed tweens would be 2 if the first tip still ran. The second handle turning
    // inactive shows that the one killed was the new tip.
    EXPECT_EQ(tweens.Tweens().KillTweensOf(&Tip().GetTransform()) , 1) << "exactly one tip animation runs";
    EXPECT_FALSE(second.IsActive());
}

TEST_F(PowerUpButtonTest, TheClaimControlPulses) {
    Step(kFrame);
    const Transform& claim = root.Find("Button/Claim")->GetTransform();
    // PulseDuration covers one direction only: one step takes the scale from 1 to PulseScale, the
    // next one back to 1. Step rounds to whole frames, hence the small tolerance.
    Step(PowerUpButton::PulseDuration);
    EXPECT_NEAR(claim.LocalScale().x, PowerUpButton::PulseScale, 0.01f);
    Step(PowerUpButton::PulseDuration);
    EXPECT_NEAR(claim.LocalScale().x, 1.0f, 0.01f) << "and back (yoyo)";
}

} // namespace
} // namespace hh::game
