// The reward widgets and the partner form drawn offscreen at a landscape and a phone-like portrait size, as the main
// form's UI group scales them: every label fits its rectangle and nothing is drawn outside the widgets.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PartnerData.h"
#include "game/data/RewardItemData.h"
#include "framework/ResourceManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/PartnerForm.h"
#include "game/common/Constant.h"
#include "game/ui/PartnerPanel.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardOffers.h"
#include "support/UiRenderFixture.h"
#include "support/UiScreenBoxes.h"

namespace hh::game {
namespace {

constexpr glm::vec3 kBackground{0.357f, 0.486f, 0.980f}; // a flat sky-blue stand-in for the level

using hh::test::BoxOf;
using hh::test::ScreenBox;

// Each test runs once per size of the instantiation below. The pictures share one flat background,
// so a pixel that differs from it outside the known boxes must have been drawn by a widget.
class RewardWidgetsRenderTest : public hh::test::UiRenderFixture {
protected:
    PixelImage DrawUi(const char* shot) { return UiRenderFixture::DrawUi(shot, kBackground); }

    // The base returns a count, which has to exceed 3, so a layout whose labels are not found
    // cannot pass with nothing measured.
    void ExpectLabelsFit(GameObject& root) { EXPECT_GT(UiRenderFixture::ExpectLabelsFit(root), 3); }

    /// Opens the form with one unlocked partner and one locked, both panels showing large numbers.
    static void ShowBothPartnerStates(PartnerForm& partners) {
        partners.Show(true);
        auto unlocked = std::make_shared<PartnerData>(-2, 0, 3, true);
        unlocked->SetStrength(3);
        unlocked->SetIsUnlocked(true);
        auto locked = std::make_shared<PartnerData>(-3, 0, 1, false);
        locked->SetUnlockRequired(50);
        partners.SetUpPartners({unlocked, locked});
        // Filled in after SetUpPartners, which hands the partners to the form; the seven-digit
        // number makes for wide labels that the fit check has to cope with.
        partners.m_PartnerPanels[0]->UpdateUI(1'234'567, 12);
        partners.m_PartnerPanels[1]->UpdateUI(1'234'567, 12);
    }

    /// Pixels that differ from `expected` outside every box (grown by margin for shadows and outlines).
    static int StrayPixels(const PixelImage& image, const std::vector<ScreenBox>& boxes, glm::u8vec4 expected,
                           float margin) {
        int stray = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Tests the centre of the pixel: pixel (0, 0) is at (0.5, 0.5), so a box edge on a
                // whole coordinate falls between pixels.
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                bool inside = false;
                for (const ScreenBox& box : boxes)
                    inside = inside || box.Contains(p, margin);
                const glm::u8vec4 c = image.At(x, y);
                // The three channel differences are added up and 12 is tolerated: 4 + 4 + 4 still
                // passes as background, 5 + 4 + 4 = 13 is stray. Alpha is not compared.
                stray += !inside && (std::abs(c.r - expected.r) + std::abs(c.g - expected.g) + std::abs(c.b - expected.b) > 12);
            }
        return stray;
    }
    static glm::u8vec4 BackgroundPixel() {
        // Rounded to 8 bits per channel: 0.357, 0.486 and 0.980 become (91, 124, 250).
        return glm::u8vec4(glm::round(kBackground * 255.0f), 255);
    }
};

// Builds a record with a fixed time of 30 s. The countdown widgets are given an expiry well past
// the game time these tests step to; the record on the watch-ad button gets 0.
std::shared_ptr<RewardItemData> TakenPowerUp(int64_t kind, float value, float expireTime) {
    auto record = std::make_shared<RewardItemData>(-1, 0);
    record->SetRewardTypeId(kind);
    record->SetRewardValue(value);
    record->SetTime(30.0f);
    record->SetExpireTime(expireTime);
    return record;
}

TEST_P(RewardWidgetsRenderTest, TheRewardWidgetsFitTheScreenAndCountDownVisibly) {
    // Taken before the layout is built, so that errors logged while building, stepping or drawing
    // all show as a difference.
    const int errors = Log::ErrorCount();
    GameObject& widgets = Layout("RewardWidgets");
    RewardOffers& offers = *widgets.GetComponent<RewardOffers>();
    const glm::vec2 screen = Screen();
    // Puts the watch-ad button at a fixed share of the screen, so it is placed alike in landscape
    // and portrait; a 1000 x 500 screen would give (600, 310).
    offers.SetWorldToScreen([screen](const glm::vec3&) { return std::optional<glm::vec2>(screen * glm::vec2(0.6f, 0.62f)); });
    offers.PowerUpRewardItem = TakenPowerUp(1, 1.5f, 0.0f);
    offers.m_RandomRewardUI->Show();
    offers.ShowRewardItemUI(TakenPowerUp(1, 1.5f, 25.0f));
    offers.ShowRewardItemUI(TakenPowerUp(3, 2.0f, 118.0f));
    // The press comes only after 0.75 s, so that its tip is still up a quarter of a second later
    // when the picture is taken.
    Step(0.75f);
    offers.OnPickUpRewardClicked(); // no ads manager: the ad-loading tip
    Step(0.25f);
    ASSERT_TRUE(offers.m_WatchAdButton->AdLoadingText->Owner().ActiveInHierarchy());
    const PixelImage first = DrawUi("rewards");
    EXPECT_EQ(Log::ErrorCount(), errors) << "every sprite and font is found";

    // The list has to cover everything visible, since whatever is drawn outside these boxes counts
    // as stray; for the popup the box is that of its Glow child.
    std::vector<ScreenBox> boxes{BoxOf(offers.m_WatchAdButton->Owner()),
                                 BoxOf(*offers.m_RandomRewardUI->Owner().Find("Glow")),
                                 BoxOf(offers.m_WatchAdButton->AdLoadingText->Owner())};
    for (const RewardItemUI* widget : offers.RewardItemUIs())
        boxes.push_back(BoxOf(widget->Owner()));
    for (const ScreenBox& box : boxes)
        EXPECT_GT(box.max.x - box.min.x, 40.0f) << "large enough to tap";
    ExpectOnScreen(offers.m_WatchAdButton->Owner());
    ExpectOnScreen(offers.m_RandomRewardUI->Owner());
    for (const RewardItemUI* widget : offers.RewardItemUIs())
        ExpectOnScreen(widget->Owner());
    EXPECT_EQ(StrayPixels(first, boxes, BackgroundPixel(), 14.0f), 0) << "nothing drawn outside the widgets";
    ExpectLabelsFit(widgets);

    // The countdown's digits change from one second to the next.
    const RewardItemUI& widget = *offers.RewardItemUIs()[0];
    const std::string before = widget.countdownText->GetText();
    const ScreenBox digits = BoxOf(widget.countdownText->Owner());
    // A whole second passes, so the number shown has to change whatever fraction it stood at.
    Step(1.0f);
    const PixelImage second = DrawUi("rewards-later");
    EXPECT_NE(widget.countdownText->GetText(), before);
    int changed = 0;
    // Compares the two pictures inside the digits' box alone, which proves that the new text is
    // drawn and not merely set on the component.
    for (int y = static_cast<int>(digits.min.y); y < static_cast<int>(digits.max.y); ++y)
        for (int x = static_cast<int>(digits.min.x); x < static_cast<int>(digits.max.x); ++x)
            changed += first.At(x, y) != second.At(x, y);
    EXPECT_GT(changed, 20) << "the countdown is seen counting";
}

TEST_P(RewardWidgetsRenderTest, ThePartnerFormFitsTheScreenInBothStates) {
    const int errors = Log::ErrorCount();
    GameObject& form = Layout("PartnerForm");
    PartnerForm& partners = *form.GetComponent<PartnerForm>();
    ShowBothPartnerStates(partners);
    Step(0.25f);
    const PixelImage image = DrawUi("partners");
    EXPECT_EQ(Log::ErrorCount(), errors) << "every sprite, picture and font is found";

    GameObject& card = *form.Find("Card");
    ExpectOnScreen(card);
    // Outside the card only the dimmed level shows, evenly.
    const glm::u8vec4 dimmed = image.At(2, 2);
    // Blue is the strongest channel of the background, 250 of 255, so dimming shows there most
    // clearly.
    EXPECT_LT(dimmed.b, BackgroundPixel().b) << "the level is dimmed behind the form";
    EXPECT_EQ(StrayPixels(image, {BoxOf(card)}, dimmed, 16.0f), 0) << "nothing of the form outside its card";
    ExpectLabelsFit(form);
    for (const PartnerPanel* panel : partners.m_PartnerPanels) {
        const ScreenBox cardBox = BoxOf(card), panelBox = BoxOf(panel->Owner());
        // If both opposite corners of a panel lie in the card, the whole panel does; half a pixel
        // allows for rounding.
        EXPECT_TRUE(cardBox.Contains(panelBox.min, 0.5f) && cardBox.Contains(panelBox.max, 0.5f)) << "panels sit in the card";
        // Only a button that the panel currently shows can be touched, so inactive ones are
        // skipped.
        for (const GameObject* button : {panel->m_UpgradeButton, panel->m_UnlockDisabledButton})
            if (button->ActiveSelf()) {
                EXPECT_GT(BoxOf(*button).max.y - BoxOf(*button).min.y, 48.0f) << button->Name() << " is a large touch target";
            }
    }
}

TEST_P(RewardWidgetsRenderTest, EveryLabelOfTheWidgetsAndThePartnerFormFitsInEveryLanguage) {
    for (const fw::Language language : hh::test::kGameLanguages) {
        SCOPED_TRACE(fw::LanguageName(language));
        // A fatal failure inside a helper ends only the helper; this macro ends the test too, so
        // the labels are not measured in the wrong language.
        ASSERT_NO_FATAL_FAILURE(SpeakIn(language));
        GameObject& widgets = Layout("RewardWidgets");
        TranslateLabels(widgets);
        RewardOffers& offers = *widgets.GetComponent<RewardOffers>();
        const glm::vec2 screen = Screen();
        offers.SetWorldToScreen(
            [screen](const glm::vec3&) { return std::optional<glm::vec2>(screen * glm::vec2(0.6f, 0.62f)); });
        // The longest offer: energy drink, "Loading Capacity", with its ad-loading tip.
        offers.PowerUpRewardItem = TakenPowerUp(Constant::RewardItemType::LoadWeights, 1.5f, 0.0f);
        offers.m_RandomRewardUI->Show();
        for (int64_t kind = 1; kind <= 4; ++kind)
            offers.ShowRewardItemUI(TakenPowerUp(kind, 1.5f, 25.0f));
        Step(0.75f);
        offers.OnPickUpRewardClicked();
        Step(0.25f);
        ExpectLabelsFit(widgets);

        GameObject& form = Layout("PartnerForm");
        TranslateLabels(form);
        PartnerForm& partners = *form.GetComponent<PartnerForm>();
        ShowBothPartnerStates(partners);
        Step(0.25f);
        // Measuring labels needs no picture, so one is drawn only when the variable is set; the
        // language in the name keeps the pictures apart.
        if (std::getenv("HH_FORMS_PNG_DIR")) {
            DrawUi(fmt::format("rewards-partners-{}", fw::LanguageName(language)).c_str());
        }
        ExpectLabelsFit(form);
        // The objects stay in the world after the round, so they are hidden; otherwise they would
        // be drawn with those of the next language.
        widgets.SetActive(false);
        form.SetActive(false);
    }
}

TEST_P(RewardWidgetsRenderTest, InsideTheMainFormTheCountdownsSitBelowItsTopBar) {
    GameObject& form = Layout("MainForm");
    // What the form base does at init: its own sorting, stretched over its group.
    form.GetComponent<Canvas>()->SetOverrideSorting(true);
    RectTransform::Of(form)->SetStretch();
    const fw::ResourceManager resources{HH_TEST_ASSETS};
    Result<GameObject*> widgets = AddFormPart(resources, form, "RewardWidgets");
    ASSERT_TRUE(widgets.Ok()) << widgets.ErrorMessage();
    ASSERT_TRUE(AddFormPart(resources, form, "PartnerForm").Ok());
    RewardOffers& offers = *(*widgets)->GetComponent<RewardOffers>();
    offers.ShowRewardItemUI(TakenPowerUp(2, 1.5f, 40.0f));
    offers.m_RandomRewardUI->Show();
    Step(1.0f);
    DrawUi("main-form");
    // y grows downwards in these boxes: max.y is the lower edge of the bar and min.y the upper
    // edge of the countdown.
    const ScreenBox topBar = BoxOf(*form.Find("TopBar"));
    const ScreenBox countdown = BoxOf(offers.RewardItemUIs()[0]->Owner());

    EXPECT_GE(countdown.min.y, topBar.max.y) << "the countdown starts below the top bar";
    EXPECT_GE(BoxOf(offers.m_RandomRewardUI->Owner()).min.y, topBar.max.y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RewardWidgetsRenderTest, hh::test::UiScreenSizes(), hh::test::UiScreenSizeName);

} // namespace
} // namespace hh::game
