// The shipped layouts of the reward widgets and the partner form, and the ads seam they show rewarded ads through.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/kits/KitComponents.h"
#include "engine/ui/Text.h"
#include "framework/ResourceManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/RewardWidgetRig.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/RewardedAdsStandIn.h"

namespace hh::game {
namespace {

using test::RewardWidgetRig;

// Collects the Key of each String element at any depth. A failed load is reported without stopping
// the test, so the set comes back empty and the label checks fail as well.
std::set<std::string> DictionaryKeys() {
    pugi::xml_document document;
    const std::string file = std::string(HH_TEST_ASSETS) + "/GameMain/Localization/English/Dictionaries/Default.xml";
    EXPECT_TRUE(document.load_file(file.c_str())) << file;
    std::set<std::string> keys;
    for (const pugi::xpath_node& node : document.select_nodes("//String"))
        keys.insert(node.node().attribute("Key").value());
    return keys;
}

struct RewardLayoutsTest : RewardWidgetRig {
    // Registration has to come before any layout is built; the constructor runs ahead of the test
    // body, which does the loading.
    RewardLayoutsTest() { RegisterKitComponents(world.Registry()); } // the main form's joystick
};

TEST_F(RewardLayoutsTest, EveryLabelOfTheLayoutsIsADictionaryKey) {
    const std::set<std::string> keys = DictionaryKeys();
    for (const char* layout : {"RewardWidgets", "PartnerForm", "MainForm"}) {
        GameObject& root = LoadLayout(layout);
        std::vector<Text*> labels;
        // The flag takes in inactive objects too. Several of these widgets start hidden, and their
        // labels would otherwise go unchecked.
        root.GetComponentsInChildren<Text>(labels, true);
        // Without a minimum, a layout in which no labels were found would pass the loop below
        // untested.
        EXPECT_GT(labels.size(), 5u) << layout;
        for (const Text* label : labels)
            EXPECT_TRUE(keys.count(label->GetText())) << layout << ": '" << label->GetText() << "' in "
                                                      << label->Owner().Name() << " is not in the dictionary";
    }
}

TEST_F(RewardLayoutsTest, TheLayoutsLinkEveryWidgetTheOffersAndTheFormUse) {
    RewardOffers& offers = *LoadLayout("RewardWidgets").GetComponent<RewardOffers>();
    // Fatal on purpose, because the lines below dereference these links.
    ASSERT_TRUE(offers.m_WatchAdButton && offers.m_RandomRewardUI && offers.RewardItemUIGroup);
    EXPECT_TRUE(offers.RewardItemUITemplate.has_value());
    const PowerUpButton& button = *offers.m_WatchAdButton;
    EXPECT_TRUE(button.claimButton && button.claimControl && button.missControl && button.AdLoadingText &&
                button.powerUpText && button.timeText);
    EXPECT_FALSE(button.Owner().ActiveSelf()) << "shown only over a power-up";
    EXPECT_FALSE(offers.m_RandomRewardUI->Owner().ActiveSelf()) << "shown only after the first wait";
    EXPECT_NE(offers.m_RandomRewardUI->control, nullptr);

    PartnerForm& form = *LoadLayout("PartnerForm").GetComponent<PartnerForm>();
    ASSERT_EQ(form.m_PartnerPanels.size(), 2u) << "one card per partner the game creates";
    EXPECT_NE(form.closeControl, nullptr);
    EXPECT_FALSE(form.Owner().ActiveSelf()) << "opened only in the partner zone";
}

TEST_F(RewardLayoutsTest, AWidgetTemplateThatIsNotAnObjectIsRefusedNamingTheKey) {
    // The text is valid JSON with a number where the template object belongs. Parsing therefore
    // succeeds, and the wrong type only comes to light when the component is built by Instantiate.
    Result<ObjectTemplate> bad = ObjectTemplate::Parse(
        R"({"name": "W", "components": [{"type": "RectTransform"}, {"type": "RewardOffers", "rewardItemUITemplate": 3}]})",
        "widgets.json");
    ASSERT_TRUE(bad.Ok());
    Result<GameObject*> built = bad->Instantiate(world);
    ASSERT_FALSE(built.Ok());
    // The message has to carry both the source name given to Parse and the offending key, so that
    // a broken layout can be traced to its place.
    EXPECT_NE(built.ErrorMessage().find("widgets.json"), std::string::npos) << built.ErrorMessage();
    EXPECT_NE(built.ErrorMessage().find("rewardItemUITemplate"), std::string::npos) << built.ErrorMessage();
}

TEST_F(RewardLayoutsTest, AFormTakesInItsPartsAsLastChildrenAndABadNameIsReported) {
    const fw::ResourceManager resources{HH_TEST_ASSETS};
    // The form starts with one child, TopBar, so the two parts added below land at indexes 1 and
    // 2.
    GameObject& form = Parse(R"({"name": "Form", "components": [{"type": "RectTransform"}],
                                 "children": [{"name": "TopBar", "components": [{"type": "RectTransform"}]}]})");
    for (const char* part : {"RewardWidgets", "PartnerForm"}) {
        Result<GameObject*> built = AddFormPart(resources, form, part);
        ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
        EXPECT_EQ((*built)->GetTransform().Parent(), &form.GetTransform());
    }
    EXPECT_EQ(form.GetTransform().Child(2)->Owner().Name(), "PartnerForm") << "drawn over everything before it";
    // The partner form is inactive when loaded, so the search has to include inactive objects to
    // find it.
    EXPECT_NE(form.GetComponentInChildren<PartnerForm>(true), nullptr);

    Result<GameObject*> missing = AddFormPart(resources, form, "NoSuchPart");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorMessage().find("NoSuchPart.json"), std::string::npos) << missing.ErrorMessage();
    EXPECT_FALSE(AddFormPart(resources, form, "../../../../etc/passwd").Ok());
    // One original child plus two parts makes three: the two failed calls left nothing behind in
    // the form.
    EXPECT_EQ(form.GetTransform().ChildCount(), 3);
}

/// The shape of the publisher layer's ads manager: its two rewarded calls.
struct ManagerShaped {
    bool ready = true;
    int shown = 0;
    bool IsRewardedAdReady() const { return ready; }
    // Runs the callback before returning and ignores the receiver, so a caller sees the result as
    // soon as the call comes back.
    bool ShowRewarded(std::function<void(bool)> callback, std::weak_ptr<const void> = {}) {
        ++shown;
        callback(true);
        return true;
    }
    bool IsRewardedPending() const { return false; }
};

// The adapter needs no common base class, only matching member functions. It refers to the manager
// instead of copying it, which is why clearing ready afterwards shows through the adapter.
TEST(RewardedAdsOf, AManagerOfTheSameShapeServesTheOffers) {
    ManagerShaped manager;
    RewardedAdsOf<ManagerShaped> ads(manager);
    EXPECT_TRUE(ads.IsRewardedAdReady());
    bool earned = false;
    EXPECT_TRUE(ads.ShowRewarded([&earned](bool rewarded) { earned = rewarded; }));
    EXPECT_TRUE(earned);
    manager.ready = false;
    EXPECT_FALSE(ads.IsRewardedAdReady());
}

TEST(RewardedAdsStandIn, RefusesWhenNotReadyAndSkipsACallbackWhoseReceiverIsGone) {
    RewardedAdsStandIn ads;
    ads.SetReady(false);
    int refused = 0;
    // A refusal is told twice: by the return value and by a callback with false. The counter adds
    // one only for false, so a callback with true would leave it at 0.
    EXPECT_FALSE(ads.ShowRewarded([&refused](bool rewarded) { refused += !rewarded; }));
    EXPECT_EQ(refused, 1) << "refused at once with false";
    ads.SetReady(true);
    int called = 0;
    // Stands for the object that is waiting for the result. The ads side holds it weakly, so
    // dropping this pointer while the ad is open ends its life.
    auto receiver = std::make_shared<int>(0);
    EXPECT_TRUE(ads.ShowRewarded([&called](bool) { ++called; }, receiver));
    EXPECT_FALSE(ads.IsRewardedAdReady()) << "one ad at a time";
    receiver.reset();
    // Closing still succeeds, since an ad was open; only the callback is skipped because its
    // receiver has gone.
    EXPECT_TRUE(ads.Close(true));
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(ads.Close(true)) << "nothing left to close";
    // From here a shown ad finishes within ShowRewarded itself, so the count below is already 1
    // without a call to Close.
    ads.CloseAtOnce(true);
    EXPECT_TRUE(ads.ShowRewarded([&called](bool rewarded) { called += rewarded; }));
    EXPECT_EQ(called, 1);
    // The refused request is not counted: only the ad closed by hand and the one that closed at
    // once were shown.
    EXPECT_EQ(ads.ShownCount(), 2);
}

} // namespace
} // namespace hh::game
