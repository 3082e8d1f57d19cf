#include "game/ui/RewardOffers.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/entity/EntityManager.h"
#include "game/ui/NoRewardTip.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardWidgetRig.h"
#include "game/ui/RewardedAdsStandIn.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "support/ServicesHarness.h"

namespace hh::game {
namespace {

using test::RewardWidgetRig;

// Members are initialised in declaration order after the rig has registered the UI components:
// canvas must exist before widgets is parented to it, and widgets before offers is looked up in
// it.
struct RewardOffersTest : RewardWidgetRig {
    GameObject& canvas = Parse(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                                                 {"type": "GraphicRaycaster"}]})");
    GameObject& widgets = LoadLayout("RewardWidgets", &canvas);
    RewardOffers& offers = *widgets.GetComponent<RewardOffers>();
    RewardedAdsStandIn ads;
    std::vector<std::shared_ptr<RewardItemData>> pickedUp;
    int randomRewards = 0;
    std::vector<int> partnerRewards;

    RewardOffersTest() {
        uiEvents.SetScreenSize({1280.0f, 720.0f});
        offers.SetRewardedAds(&ads);
        offers.OnPickUpReward = [this](std::shared_ptr<RewardItemData> r) { pickedUp.push_back(std::move(r)); };
        offers.OnRandomReward = [this] { ++randomRewards; };
        offers.OnClickPartnerReward = [this](int i) { partnerRewards.push_back(i); };
    }

    GameObject& WatchAdButton() const { return offers.m_WatchAdButton->Owner(); }
    GameObject& Popup() const { return offers.m_RandomRewardUI->Owner(); }
    GameObject& Tip() const { return offers.m_WatchAdButton->AdLoadingText->Owner(); }
    // Raises the click event directly, without pointer or raycast, so a test can press before a
    // frame has been stepped. Tap covers the pointer path.
    static void Click(Button* button) { button->OnClick().Invoke(); }
    /// A finger down and up on the object's centre, through the UI's raycast.
    void Tap(const GameObject& object) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the rectangle
        // however its pivot is set.
        const auto corners = ScreenCorners(*RectTransform::Of(object));
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        uiEvents.PointerDown(1, centre);
        uiEvents.PointerUp(1, centre);
    }
};

TEST_F(RewardOffersTest, ThePowerUpIsGrantedOnlyInTheSuccessCallbackWithTheRecordOfThePress) {
    auto standingOn = PowerUp(3);
    offers.PowerUpRewardItem = standingOn;
    Click(offers.m_WatchAdButton->claimControl);
    ASSERT_TRUE(ads.IsOpen());
    EXPECT_TRUE(pickedUp.empty()) << "nothing while the ad plays";
    offers.PowerUpRewardItem = PowerUp(1); // the player moved on to another item meanwhile
    // The outcome arrives after the field has changed, so a callback that read PowerUpRewardItem
    // now would grant kind 1 in place of the kind 3 that was pressed.
    ads.Close(true);
    ASSERT_EQ(pickedUp.size(), 1u);
    EXPECT_EQ(pickedUp[0], standingOn);
}

TEST_F(RewardOffersTest, AFailedOrSkippedAdGrantsNothingAndLeavesTheItem) {
    offers.PowerUpRewardItem = PowerUp(2);
    Click(offers.m_WatchAdButton->claimControl);
    ads.Close(false);
    EXPECT_TRUE(pickedUp.empty());
    EXPECT_NE(offers.PowerUpRewardItem, nullptr);
    EXPECT_FALSE(offers.IsAdOpen()) << "the next press may try again";
}

TEST_F(RewardOffersTest, ACardClosedEarlySaysPlainlyThatTheRewardNeedsTheWholeCard) {
    ASSERT_NE(offers.m_NoRewardTip, nullptr);
    GameObject& tip = offers.m_NoRewardTip->Owner();
    const Text* line = tip.Find("Label") ? tip.Find("Label")->GetComponent<Text>() : nullptr;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "Closed early: the reward needs the whole card");
    // Each entry is run twice per round, so the power-up one sets a new item before it clicks and
    // does not depend on what the previous claim left behind.
    const std::pair<const char*, std::function<void()>> offersOfACard[] = {
        {"power-up", [&] { offers.PowerUpRewardItem = PowerUp(3); Click(offers.m_WatchAdButton->claimControl); }},
        {"random reward", [&] { offers.OnRandomRewardClicked(); }},
        {"partner reward", [&] { offers.OnPartnerRewardClicked(0); }},
    };
    for (const auto& [name, open] : offersOfACard) {
        open();
        ASSERT_TRUE(ads.IsOpen()) << name;
        ads.Close(true);
        EXPECT_FALSE(tip.ActiveSelf()) << name << ": an earned reward says nothing";
        open();
        ads.Close(false);
        EXPECT_TRUE(tip.ActiveSelf()) << name << ": closed early";
        EXPECT_EQ(offers.m_NoRewardTip->group->Alpha(), 1.0f) << name;
        Step(NoRewardTip::HoldSeconds + NoRewardTip::FadeSeconds / 2.0f);
        EXPECT_LT(offers.m_NoRewardTip->group->Alpha(), 0.9f) << name << ": it fades";
        // Step rounds to whole frames and can lose up to half a frame, 1/32 s, so the two steps
        // together can fall 0.0625 s short. The extra 0.1 s covers that.
        Step(NoRewardTip::FadeSeconds / 2.0f + 0.1f);
        EXPECT_FALSE(tip.ActiveSelf()) << name << ": the tip goes by itself";
    }
}

/// A manager whose SDK reports a reward twice.
class StutteringAds final : public RewardedAds {
public:
    bool IsRewardedAdReady() const override { return true; }
    bool ShowRewarded(RewardedCallback callback, std::weak_ptr<const void>) override {
        // Both calls happen before ShowRewarded returns, so the offers meet the outcome while
        // still inside the press. The first one settles the ad; the second must find nothing left
        // to grant.
        callback(true);
        callback(true);
        return true;
    }
    bool IsRewardedPending() const override { return false; }
};

TEST_F(RewardOffersTest, NoRewardIsEverGrantedTwice) {
    StutteringAds stuttering;
    offers.SetRewardedAds(&stuttering);
    offers.PowerUpRewardItem = PowerUp(3);
    offers.OnPickUpRewardClicked();
    offers.OnRandomRewardClicked();
    offers.OnPartnerRewardClicked(1);
    EXPECT_EQ(pickedUp.size(), 1u);
    EXPECT_EQ(randomRewards, 1);
    EXPECT_EQ(partnerRewards, std::vector<int>{1});

    offers.SetRewardedAds(&ads);
    ads.SetReady(true);
    // No new item is set, so this press still offers the record granted above; pickedUp goes from
    // 1 to 2 once the ad closes.
    offers.OnPickUpRewardClicked();
    offers.OnPickUpRewardClicked(); // a second press while the first ad is up
    offers.OnRandomRewardClicked();
    EXPECT_EQ(ads.ShownCount(), 1) << "one ad at a time";
    ads.Close(true);
    EXPECT_EQ(pickedUp.size(), 2u);
    EXPECT_EQ(randomRewards, 1);
}

TEST_F(RewardOffersTest, WithoutAReadyAdTheClaimShowsTheTipAndTheOtherOffersStaySilent) {
    Step(kFrame);
    ads.SetReady(false);
    offers.PowerUpRewardItem = PowerUp(3);
    offers.OnPickUpRewardClicked();
    EXPECT_TRUE(Tip().ActiveSelf()) << "the ad-loading tip";
    offers.OnRandomRewardClicked();
    offers.OnPartnerRewardClicked(0);
    EXPECT_EQ(ads.ShownCount(), 0);
    EXPECT_TRUE(pickedUp.empty() && randomRewards == 0 && partnerRewards.empty());

    offers.SetRewardedAds(nullptr);
    offers.OnRandomRewardClicked();
    EXPECT_EQ(randomRewards, 0) << "no ads manager counts as no ad ready";
}

TEST_F(RewardOffersTest, TheRandomRewardPopupComesEveryTwentySecondsAfterADismissal) {
    // The timer starts at -10 and the wait is 20 s, so the first popup is due at -10 + 20 = 10 s
    // of game time. Here it is 9.5 s, and after the next Step 10.5 s.
    Step(9.5f);
    EXPECT_FALSE(Popup().ActiveSelf()) << "the first wait ends once game time passes 10 s";
    Step(1.0f);
    ASSERT_TRUE(Popup().ActiveSelf());

    offers.OnRandomRewardClicked();
    ads.Close(false);
    EXPECT_TRUE(Popup().ActiveSelf()) << "a failed ad keeps the popup";
    EXPECT_FLOAT_EQ(offers.RandomRewardTimer, -10.0f) << "and the wait is not restarted";
    EXPECT_EQ(randomRewards, 0);

    offers.OnRandomRewardClicked();
    ads.Close(true);
    EXPECT_EQ(randomRewards, 1);
    EXPECT_FALSE(Popup().ActiveSelf());
    // The rewarded ad stamps the timer with the game time, 10.5 s, so the next popup is due after
    // 30.5 s. The steps below look at 30.0 s, still hidden, and at 31.0 s, shown again.
    const float dismissed = offers.RandomRewardTimer;
    EXPECT_NEAR(dismissed, Now(), 1e-3);
    Step(19.5f);
    EXPECT_FALSE(Popup().ActiveSelf());
    Step(1.0f);
    EXPECT_TRUE(Popup().ActiveSelf());
}

/// The publisher layer's own ads manager with a rewarded unit only, its SDK answering at once; its ads run 1 s and
/// close by themselves when watched to the end.
struct PublisherRewardedAds {
    // Has to stay above ads: members are destroyed in reverse order, so the adapter goes before
    // the harness whose manager it was built on.
    hh::test::ServicesHarness harness{nlohmann::json{{"AndroidRewarded", "rewarded-test"},
                                                     {"AndroidInterstitial", ""},
                                                     {"AndroidBanner", ""},
                                                     {"UseBanners", false},
                                                     {"mediationSdk", {{"rewardedDuration", 1}}}}};
    std::unique_ptr<RewardedAdsOf<services::AdsManager>> ads;

    bool Boot() {
        if (!harness.Boot())
            return false;
        WaitForAnAd();
        ads = std::make_unique<RewardedAdsOf<services::AdsManager>>(*harness.Root().adsManager);
        return ads->IsRewardedAdReady();
    }
    /// Long enough for a reload (or for an ad to play to its end and close).
    void WaitForAnAd() { harness.Frames(90); }
    sdk::MediationSdk& Sdk() { return harness.Root().Mediation(); }
    int Shown() { return harness.Root().adsManager->ShownCount(sdk::AdFormat::Rewarded); }
};

TEST_F(RewardOffersTest, AnAdThatFailsToDisplayFreesEveryOffer) {
    PublisherRewardedAds publisher;
    ASSERT_TRUE(publisher.Boot());
    offers.SetRewardedAds(publisher.ads.get());
    struct OfferCase {
        const char* name;
        std::function<void()> press;
        std::function<int()> granted;
    };
    const OfferCase cases[] = {
        {"watch-ad button", [this] { Click(offers.m_WatchAdButton->claimControl); },
         [this] { return static_cast<int>(pickedUp.size()); }},
        {"random reward", [this] { offers.OnRandomRewardClicked(); }, [this] { return randomRewards; }},
        {"partner reward", [this] { offers.OnPartnerRewardClicked(1); },
         [this] { return static_cast<int>(partnerRewards.size()); }},
    };
    for (const auto& c : cases) {
        offers.PowerUpRewardItem = PowerUp(3);
        const int shownBefore = publisher.Shown();
        const int grantedBefore = c.granted();
        // Has to come before the press, and covers one display only: the first press fails, the
        // second shows its ad.
        publisher.Sdk().FailNextDisplay();
        c.press();
        EXPECT_FALSE(offers.IsAdOpen()) << c.name << ": no ad is coming";
        publisher.WaitForAnAd();
        ASSERT_TRUE(publisher.ads->IsRewardedAdReady()) << c.name << ": reloaded after the failure";
        c.press();
        EXPECT_EQ(publisher.Shown(), shownBefore + 1) << c.name << ": the next press shows an ad";
        publisher.WaitForAnAd();
        EXPECT_EQ(c.granted(), grantedBefore + 1) << c.name << ": and its reward comes";
        // The ad just watched is spent. This wait lets another one load, so the next case starts
        // with an ad ready.
        publisher.WaitForAnAd();
    }
}

TEST_F(RewardOffersTest, ThePartnerRewardNamesThePanelOnSuccessOnly) {
    // Panel 1 is refused and panel 0 rewarded, so a list of {0} shows that the index comes from
    // the press that earned it and that the failed one left nothing behind.
    offers.OnPartnerRewardClicked(1);
    ads.Close(false);
    offers.OnPartnerRewardClicked(0);
    ads.Close(true);
    EXPECT_EQ(partnerRewards, std::vector<int>{0});
}

TEST_F(RewardOffersTest, AnAdThatClosesAfterTheOffersAreGoneGrantsNothing) {
    offers.PowerUpRewardItem = PowerUp(3);
    offers.OnPickUpRewardClicked();
    // The ad is still open when the offers go. A frame runs before the close, so the callback
    // arrives with no RewardOffers left and must not touch it.
    world.Destroy(widgets);
    Step(kFrame);
    EXPECT_TRUE(ads.Close(true));
    EXPECT_TRUE(pickedUp.empty());
}

TEST_F(RewardOffersTest, TheWatchAdButtonShowsTheItemOverItsPlace) {
    Step(kFrame);
    EXPECT_FALSE(WatchAdButton().ActiveSelf()) << "hidden while the player stands on nothing";
    auto item = PowerUp(3, 2.0f, 30.0f);
    item->SetPosition({5.0f, 0.0f, 9.0f});
    glm::vec3 projected{0.0f};
    offers.SetWorldToScreen([&projected](const glm::vec3& point) -> std::optional<glm::vec2> {
        projected = point;
        return glm::vec2(400.0f, 300.0f);
    });
    offers.PowerUpRewardItem = item;
    Step(kFrame);
    ASSERT_TRUE(WatchAdButton().ActiveSelf());
    EXPECT_EQ(offers.m_WatchAdButton->powerUpText->GetText(), "POWER GET x 2");
    EXPECT_EQ(offers.m_WatchAdButton->timeText->GetText(), "30s");
    // The item lies at z = 9, so the point asked for is at z = 9 - 4 = 5.
    EXPECT_EQ(projected, glm::vec3(5.0f, 0.0f, 5.0f)) << "4 units towards the camera from the item";
    const auto corners = ScreenCorners(*RectTransform::Of(WatchAdButton()));
    // Corners 0 and 3 are the two ends of the bottom edge, so their mean x and the y of corner 0
    // give the bottom centre.
    EXPECT_NEAR((corners[0].x + corners[3].x) / 2.0f, 400.0f, 0.5f) << "its pivot (bottom centre) at the point";
    EXPECT_NEAR(corners[0].y, 300.0f, 0.5f);

    // An empty result means that the point could not be placed. The button must then keep its last
    // position and not jump elsewhere.
    offers.SetWorldToScreen([](const glm::vec3&) -> std::optional<glm::vec2> { return std::nullopt; });
    const glm::vec3 before = WatchAdButton().GetTransform().LocalPosition();
    Step(kFrame);
    EXPECT_EQ(WatchAdButton().GetTransform().LocalPosition(), before) << "a failed placement leaves it where it was";
}

TEST_F(RewardOffersTest, TheWatchAdButtonShowsTheKindOnOffer) {
    struct KindCase {
        int64_t kind;
        const char* title;
        const char* icon;
    };
    const KindCase cases[] = {{1, "Running Shoes", "RunningShoes"}, {3, "Protein Powder", "ProteinPowder"},
                              {2, "Energy Drink", "EnergyDrink"}};
    PowerUpButton& button = *offers.m_WatchAdButton;
    for (const auto& c : cases) {
        // The same button serves each kind and is refreshed in the frame update, so text left from
        // the previous kind would fail here.
        offers.PowerUpRewardItem = PowerUp(c.kind);
        Step(kFrame);
        ASSERT_TRUE(WatchAdButton().ActiveSelf()) << c.kind;
        EXPECT_EQ(button.titleText->GetText(), c.title) << "kind " << c.kind;
        EXPECT_EQ(button.iconImage->Sprite(), c.icon) << "kind " << c.kind;
    }
}

TEST_F(RewardOffersTest, AnItemWhoseEntityIsNoLongerShownIsOfferedNoMore) {
    fw::EventPool events;
    fw::ResourceManager resources{HH_TEST_ASSETS};
    fw::EntityManager entities{world, events, resources};
    // Replaces the rig's set-up, which names no entity manager. Without one, as in the tests
    // above, a record stays on offer; with one, the update drops a record that has no shown
    // entity.
    gameEntry.Install({.world = &world, .entity = &entities, .tweens = &tweens.Tweens(), .clock = &world.GetClock()});
    offers.PowerUpRewardItem = PowerUp(3);
    Step(kFrame);
    EXPECT_EQ(offers.PowerUpRewardItem, nullptr);
    EXPECT_FALSE(WatchAdButton().ActiveSelf());
}

TEST_F(RewardOffersTest, TapsOnTheClaimControlAndThePopupShowAds) {
    offers.PowerUpRewardItem = PowerUp(3);
    // The button is hidden until an update has seen the item, and the raycast in Tap needs it
    // active.
    Step(kFrame);
    Tap(offers.m_WatchAdButton->claimControl->Owner());
    EXPECT_EQ(ads.ShownCount(), 1);
    ads.Close(true);
    EXPECT_EQ(pickedUp.size(), 1u);
    offers.m_RandomRewardUI->Show();
    Step(kFrame);
    Tap(Popup());
    EXPECT_EQ(ads.ShownCount(), 2);
    ads.Close(true);
    EXPECT_EQ(randomRewards, 1);
}

TEST_F(RewardOffersTest, MissingTheRewardForgetsTheItem) {
    // With no item on offer the call has to be harmless and leave the field null.
    offers.OnMissRewardClicked();
    EXPECT_EQ(offers.PowerUpRewardItem, nullptr);
    offers.PowerUpRewardItem = PowerUp(3);
    Click(offers.m_WatchAdButton->missControl);
    EXPECT_EQ(offers.PowerUpRewardItem, nullptr);
    EXPECT_EQ(ads.ShownCount(), 0);
}

} // namespace
} // namespace hh::game
