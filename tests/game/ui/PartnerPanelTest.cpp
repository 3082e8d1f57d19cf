/*
 * Loads the partner form's layout and checks its cards at three levels: what a card shows for a
 * record, how records are dealt out to cards, and how presses come back as callbacks with a card
 * index. A record reaches a card through its PartnerData or through SetUpPartners, and UpdateUI
 * then turns it and the player's power and strength into buttons and captions. Most tests drive
 * the panel or invoke OnClick directly, while the last sends pointer events through a canvas.
 */
#include "game/ui/PartnerPanel.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/data/PartnerData.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/RewardWidgetRig.h"

namespace hh::game {
namespace {

using test::RewardWidgetRig;

// The cost of an upgrade stops here instead of wrapping round, so a player holding kMax - 1 is
// exactly one short.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

/// A partner of the first level with no table row behind it: strength 1 costs 54 and earns 191 a minute.
std::shared_ptr<PartnerData> Partner(int64_t strength, bool unlocked, int32_t unlockRequired = 50) {
    auto partner = std::make_shared<PartnerData>(-2, 0, strength, unlocked);
    partner->SetStrength(strength);
    partner->SetIsUnlocked(unlocked);
    partner->SetUnlockRequired(unlockRequired);
    return partner;
}

// The members initialise in declaration order, each from the one before: the form must be loaded
// before its component is fetched, and the component before its first card. The constructor body
// shows the form only after that.
struct PartnerPanelTest : RewardWidgetRig {
    GameObject& form = LoadLayout("PartnerForm");
    PartnerForm& partners = *form.GetComponent<PartnerForm>();
    PartnerPanel& panel = *partners.m_PartnerPanels.at(0);

    PartnerPanelTest() { partners.Show(true); }

    std::string Label(Text* label) const { return label->GetText(); }
    // Reads the object's own flag, so a hidden parent does not make a widget count as hidden.
    static bool Shown(const GameObject* object) { return object->ActiveSelf(); }
    static bool Shown(const Text* label) { return label->Owner().ActiveSelf(); }
};

/// Which of the four buttons a card shows.
struct Buttons {
    // The expected values below are positional, so this order must match the initialiser of
    // `shown` in the state test. The defaulted comparison checks all four at once, which also
    // catches two buttons showing together.
    bool upgrade, upgradeDisabled, unlock, unlockDisabled;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};

// Here power and strength are what the player holds, handed to UpdateUI; the partner's own
// strength is its level and sits in the record.
struct StateCase {
    const char* name;
    std::shared_ptr<PartnerData> partner;
    int64_t power, strength;
    Buttons buttons;
};

// Unlocking is judged by strength alone, upgrading by power alone: with 0 power, 49 of 50 strength
// is refused and 50 accepted, and with 1 strength, 53 power is refused and 54 accepted. Meeting
// the requirement exactly is enough. In the last case a cost that overflowed to a negative number
// would wrongly enable the upgrade.
TEST_F(PartnerPanelTest, ButtonStatesFollowAffordabilityAndLockedness) {
    const StateCase cases[] = {
        {"locked, one strength short", Partner(1, false), 0, 49, {false, false, false, true}},
        {"locked, exactly the strength needed", Partner(1, false), 0, 50, {false, false, true, false}},
        {"unlocked, exactly the upgrade's cost", Partner(1, true), 54, 1, {true, false, false, false}},
        {"unlocked, one Power short", Partner(1, true), 53, 1, {false, true, false, false}},
        {"unlocked, cost grown to the largest number", Partner(1'000'000, true), kMax - 1, 1, {false, true, false, false}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One panel serves all the cases in turn, so UpdateUI must also hide what the previous
        // case showed. The record has to be set first, since UpdateUI takes only the player's
        // amounts.
        panel.PartnerData = c.partner;
        panel.UpdateUI(c.power, c.strength);
        const Buttons shown{Shown(panel.m_UpgradeButton), Shown(panel.m_UpgradeDisabledButton),
                            Shown(panel.m_UnlockButton), Shown(panel.m_UnlockDisabledButton)};
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(Shown(panel.m_Mask), !c.partner->IsUnlocked()) << "the cover shows over a locked partner only";
        EXPECT_EQ(Shown(panel.m_LevelText), c.partner->IsUnlocked());
        EXPECT_EQ(Shown(panel.m_GenSpeedPanel), c.partner->IsUnlocked());
        EXPECT_FALSE(Shown(panel.m_ADButton)) << "the advertisement button is never offered";
    }
}

TEST_F(PartnerPanelTest, CaptionsShowLevelSpeedCostAndStrengthProgress) {
    panel.PartnerData = Partner(1, false);
    panel.UpdateUI(0, 49);
    EXPECT_EQ(Label(panel.m_UnlockText), "50");
    EXPECT_EQ(Label(panel.m_NeedStrengthDisableText), "49/50");

    // Both cost captions are expected to read 58 although 0 power cannot pay for the upgrade, so
    // they are filled whichever button shows.
    panel.PartnerData = Partner(3, true);
    panel.UpdateUI(0, 1);
    EXPECT_EQ(Label(panel.m_LevelText), "LEVEL-3");
    EXPECT_EQ(Label(panel.m_NeedPowerText), "58");
    EXPECT_EQ(Label(panel.m_NeedPowerDisableText), "58");

    panel.PartnerData = Partner(1, true);
    panel.UpdateUI(0, 1);
    EXPECT_EQ(Label(panel.m_GenSpeedText), "191/min");

    panel.PartnerData = Partner(1'000'000, true);
    panel.UpdateUI(0, 1);
    // The largest value is about 9223.37 times 10^15, so the expected 9223.3 is cut to one
    // decimal; rounding would give 9223.4.
    EXPECT_EQ(Label(panel.m_NeedPowerDisableText), "9223.3Q") << "a cost beyond every number is the largest one";
}

// PartnerData is still null here. The state is captured before UpdateUI and the step, and amounts
// of 1000 would change the card if they were applied without a record.
TEST_F(PartnerPanelTest, APanelWithoutARecordKeepsWhatTheTemplateShows) {
    const bool mask = Shown(panel.m_Mask), unlock = Shown(panel.m_UnlockButton);
    const std::string level = Label(panel.m_LevelText);
    panel.UpdateUI(1000, 1000);
    Step(0.25f);
    EXPECT_EQ(Shown(panel.m_Mask), mask);
    EXPECT_EQ(Shown(panel.m_UnlockButton), unlock);
    EXPECT_EQ(Label(panel.m_LevelText), level);
}

// With one record for two cards the second card keeps a null record; with three, the third is
// dropped. The second call also shows that cards already filled are overwritten.
TEST_F(PartnerPanelTest, SetUpPartnersFillsCardsInOrderAndLeavesExtrasAlone) {
    ASSERT_EQ(partners.m_PartnerPanels.size(), 2u);
    auto first = Partner(1, true), second = Partner(2, false), third = Partner(3, false);
    partners.SetUpPartners({first});
    EXPECT_EQ(partners.m_PartnerPanels[0]->PartnerData, first);
    EXPECT_EQ(partners.m_PartnerPanels[1]->PartnerData, nullptr);
    partners.SetUpPartners({second, first, third});
    EXPECT_EQ(partners.m_PartnerPanels[0]->PartnerData, second);
    EXPECT_EQ(partners.m_PartnerPanels[1]->PartnerData, first);
}

TEST_F(PartnerPanelTest, EachCardsButtonsReportItsIndexAndCloseHidesTheForm) {
    std::vector<std::pair<std::string, int>> pressed;
    partners.OnUnlockClicked = [&](int i) { pressed.emplace_back("unlock", i); };
    partners.OnUpgradeClicked = [&](int i) { pressed.emplace_back("upgrade", i); };
    int closed = 0;
    partners.OnCloseClicked = [&] { ++closed; };
    // Invoking the event directly bypasses hit testing and visibility, so cards without a record
    // can be pressed here.
    const auto click = [](GameObject* object) { object->GetComponent<Button>()->OnClick().Invoke(); };
    click(partners.m_PartnerPanels[1]->m_UnlockButton);
    click(partners.m_PartnerPanels[0]->m_UpgradeButton);
    click(partners.m_PartnerPanels[1]->m_UpgradeButton);
    EXPECT_EQ(pressed, (std::vector<std::pair<std::string, int>>{{"unlock", 1}, {"upgrade", 0}, {"upgrade", 1}}));
    partners.OnUnlockClicked = nullptr;
    click(partners.m_PartnerPanels[0]->m_UnlockButton); // an empty slot: nothing happens
    partners.closeControl->OnClick().Invoke();
    EXPECT_FALSE(form.ActiveSelf());
    EXPECT_EQ(closed, 1);
}

// Loads no layout of its own, because the tap test needs the form placed under a canvas.
struct PartnerFormTapTest : RewardWidgetRig {};

TEST_F(PartnerFormTapTest, ATapOnACardsEnabledButtonReachesItsSlotThroughTheUi) {
    GameObject& canvas = Parse(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "GraphicRaycaster"}]})");
    uiEvents.SetScreenSize({1280.0f, 1280.0f});
    PartnerForm& partners = *LoadLayout("PartnerForm", &canvas).GetComponent<PartnerForm>();
    partners.Show(true);
    // Both buttons must be enabled for the taps below: 100 power covers the first card's cost of
    // 54, and 5 strength covers the second's lowered requirement of 1.
    partners.SetUpPartners({Partner(1, true), Partner(1, false, 1)});
    partners.m_PartnerPanels[0]->UpdateUI(100, 5);
    partners.m_PartnerPanels[1]->UpdateUI(100, 5);
    std::vector<std::pair<std::string, int>> pressed;
    partners.OnUpgradeClicked = [&](int i) { pressed.emplace_back("upgrade", i); };
    partners.OnUnlockClicked = [&](int i) { pressed.emplace_back("unlock", i); };
    Step(kFrame);
    for (const GameObject* button : {partners.m_PartnerPanels[0]->m_UpgradeButton, partners.m_PartnerPanels[1]->m_UnlockButton}) {
        const auto corners = ScreenCorners(*RectTransform::Of(*button));
        // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        uiEvents.PointerDown(1, centre);
        uiEvents.PointerUp(1, centre);
    }
    EXPECT_EQ(pressed, (std::vector<std::pair<std::string, int>>{{"upgrade", 0}, {"unlock", 1}}));
}

} // namespace
} // namespace hh::game
