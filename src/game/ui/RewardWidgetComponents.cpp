/*
 * Turns the JSON properties of the reward widgets, the partner panels and the partner form into
 * member values and links between components. RegisterRewardWidgetComponents pairs each type with
 * a template name and a Configure function, which gets the component, its JSON and a LoadContext
 * that tells where an error lies. The Configure functions check the key names first, then write
 * members directly through Link, LinkObject and ReadSprites, and return the first failure in list
 * order. Two of them go further: RewardOffers also parses a nested template, and PartnerForm fills
 * a list of panels by index.
 */
#include "game/ui/RewardWidgetComponents.h"

#include <fmt/format.h>

#include "engine/core/JsonProperties.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJson.h"
#include "game/ui/NoRewardTip.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/PartnerPanel.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardOffers.h"

namespace hh::game {
namespace {

/// What a link names, for its error message.
template <class T>
constexpr const char* kWhat = "component";
// A type without a specialisation still compiles in Link, but its error messages then say just
// "component". A specialisation has to stand before the first use of kWhat for its type, so new
// ones belong in this block, above Link.
template <>
constexpr const char* kWhat<Text> = "Text";
template <>
constexpr const char* kWhat<Image> = "Image";
template <>
constexpr const char* kWhat<RawImage> = "RawImage";
template <>
constexpr const char* kWhat<Button> = "Button";
template <>
constexpr const char* kWhat<RectTransform> = "RectTransform";
template <>
constexpr const char* kWhat<PowerUpButton> = "PowerUpButton";
template <>
constexpr const char* kWhat<RandomRewardUI> = "RandomRewardUI";
template <>
constexpr const char* kWhat<NoRewardTip> = "NoRewardTip";
template <>
constexpr const char* kWhat<CanvasGroup> = "CanvasGroup";

/// An optional link to a component of an object of the template.
template <class T>
Status Link(const nlohmann::json& p, const char* key, Component& self, const LoadContext& at, T*& out) {
    // `out` refers to the component's own member, so the callback fills that member directly and
    // the caller has nothing to copy afterwards.
    return ReadComponentLink<T>(p, key, self.Owner(), kWhat<T>, at, [&out](T& target) { out = &target; });
}

/// An optional link to a UI object of the template (one with a RectTransform).
Status LinkObject(const nlohmann::json& p, const char* key, Component& self, const LoadContext& at, GameObject*& out) {
    // ReadComponentLink hands over a component, so the link asks for the RectTransform and steps
    // back to its owner to get the object.
    return ReadComponentLink<RectTransform>(p, key, self.Owner(), "RectTransform", at,
                                            [&out](RectTransform& target) { out = &target.Owner(); });
}

// Reads string properties in the order given, each into the string its pair points to. A failure
// ends the loop: later sprites are not read, while earlier ones keep what they were given.
Status ReadSprites(const nlohmann::json& p, const LoadContext& at,
                   std::initializer_list<std::pair<const char*, std::string*>> sprites) {
    for (const auto& [key, out] : sprites)
        if (Status s = ReadProperty(p, key, *out, at); !s)
            return s;
    return {};
}

// Picks the first failure, or success when there is none. A braced list is evaluated in full, left
// to right, before this function runs, so every read listed in a Configure function takes place
// even after an earlier one failed. If the second and fifth statuses are failures, the caller sees
// the second, and members may already have been written by the other reads.
Status First(std::initializer_list<Status> statuses) {
    for (const Status& s : statuses)
        if (!s)
            return s;
    return {};
}

Status ConfigurePowerUpButton(PowerUpButton& b, const nlohmann::json& p, const LoadContext& at) {
    // A new property needs two edits: its key in this list and its read below. Without the first,
    // templates that use the key are refused; without the second, the key is accepted but has no
    // effect. The same holds for the other Configure functions.
    return First({RejectUnknownKeys(p,
                                    {"claimButton", "powerUpText", "timeText", "titleText", "descText", "valueText",
                                     "iconImage", "spriteEnergyDrink", "spriteProteinPowder", "spriteRunningShoes",
                                     "iconBar", "iconMove", "iconLight", "adLoadingText", "claimControl",
                                     "missControl"},
                                    at),
                  Link(p, "claimButton", b, at, b.claimButton), Link(p, "powerUpText", b, at, b.powerUpText),
                  Link(p, "timeText", b, at, b.timeText), Link(p, "titleText", b, at, b.titleText),
                  Link(p, "descText", b, at, b.descText), Link(p, "valueText", b, at, b.valueText),
                  Link(p, "iconImage", b, at, b.iconImage),
                  ReadSprites(p, at, {{"spriteEnergyDrink", &b.spriteEnergyDrink},
                                      {"spriteProteinPowder", &b.spriteProteinPowder},
                                      {"spriteRunningShoes", &b.spriteRunningShoes}}),
                  LinkObject(p, "iconBar", b, at, b.IconBar), LinkObject(p, "iconMove", b, at, b.IconMove),
                  LinkObject(p, "iconLight", b, at, b.IconLight), Link(p, "adLoadingText", b, at, b.AdLoadingText),
                  Link(p, "claimControl", b, at, b.claimControl), Link(p, "missControl", b, at, b.missControl)});
}

Status ConfigureRandomRewardUI(RandomRewardUI& ui, const nlohmann::json& p, const LoadContext& at) {
    // glowTransform points at what GetTransform returns, not at the RectTransform or its object,
    // so neither Link nor LinkObject fits and the link is written out with its own callback.
    return First({RejectUnknownKeys(p, {"glowTransform", "control"}, at),
                  ReadComponentLink<RectTransform>(p, "glowTransform", ui.Owner(), "RectTransform", at,
                                                   [&ui](RectTransform& glow) { ui.glowTransform = &glow.GetTransform(); }),
                  Link(p, "control", ui, at, ui.control)});
}

Status ConfigureNoRewardTip(NoRewardTip& tip, const nlohmann::json& p, const LoadContext& at) {
    return First({RejectUnknownKeys(p, {"group"}, at), Link(p, "group", tip, at, tip.group)});
}

// Takes the same three sprite keys as the power-up button plus spriteStrength. Each component
// reads them from its own JSON, so a sprite changed for one is not changed for the other.
Status ConfigureRewardItemUI(RewardItemUI& ui, const nlohmann::json& p, const LoadContext& at) {
    return First({RejectUnknownKeys(p,
                                    {"countdownText", "effectText", "iconImage", "spriteEnergyDrink",
                                     "spriteProteinPowder", "spriteRunningShoes", "spriteStrength"},
                                    at),
                  Link(p, "countdownText", ui, at, ui.countdownText), Link(p, "effectText", ui, at, ui.effectText),
                  Link(p, "iconImage", ui, at, ui.iconImage),
                  ReadSprites(p, at, {{"spriteEnergyDrink", &ui.spriteEnergyDrink},
                                      {"spriteProteinPowder", &ui.spriteProteinPowder},
                                      {"spriteRunningShoes", &ui.spriteRunningShoes},
                                      {"spriteStrength", &ui.spriteStrength}})});
}

Status ConfigureRewardOffers(RewardOffers& offers, const nlohmann::json& p, const LoadContext& at) {
    // The plain links come first, so a failure among them returns before the nested template is
    // looked at and leaves RewardItemUITemplate as it was.
    if (Status s = First({RejectUnknownKeys(p, {"watchAdButton", "randomRewardUI", "rewardItemUIGroup",
                                                "rewardItemUITemplate", "noRewardTip"},
                                            at),
                          Link(p, "watchAdButton", offers, at, offers.m_WatchAdButton),
                          Link(p, "noRewardTip", offers, at, offers.m_NoRewardTip),
                          Link(p, "randomRewardUI", offers, at, offers.m_RandomRewardUI),
                          LinkObject(p, "rewardItemUIGroup", offers, at, offers.RewardItemUIGroup)});
        !s)
        return s;
    auto it = p.find("rewardItemUITemplate");
    if (it == p.end())
        return {};
    // Leaving the key out is fine, but a key that is present must hold an object: null or a path
    // string is an error.
    if (!it->is_object())
        return at.Fail("rewardItemUITemplate", "expected an object (the widget's template)");
    // Parse takes text, so the nested object is written back to a string first. The second
    // argument names its source: with file a.json and JSON path root/2 it is "a.json
    // (root/2/rewardItemUITemplate)", which leads from an error inside the widget back to the
    // outer file. The result is kept as a template; no widget is created here.
    Result<ObjectTemplate> widget =
        ObjectTemplate::Parse(it->dump(), fmt::format("{} ({}/rewardItemUITemplate)", at.File(), at.JsonPath()));
    if (!widget)
        return at.Fail("rewardItemUITemplate", widget.ErrorMessage());
    offers.RewardItemUITemplate = std::move(*widget);
    return {};
}

Status ConfigurePartnerPanel(PartnerPanel& panel, const nlohmann::json& p, const LoadContext& at) {
    // The buttons are linked as objects, so their targets need a RectTransform rather than a
    // Button. The enabled and disabled variants are separate objects, each with a key of its own.
    return First({RejectUnknownKeys(p,
                                    {"levelText", "genSpeedText", "unlockText", "needPowerText",
                                     "needPowerDisableText", "needStrengthDisableText", "mask", "genSpeedPanel",
                                     "upgradeButton", "upgradeDisabledButton", "unlockButton",
                                     "unlockDisabledButton", "partnerPreview", "adButton"},
                                    at),
                  Link(p, "levelText", panel, at, panel.m_LevelText),
                  Link(p, "genSpeedText", panel, at, panel.m_GenSpeedText),
                  Link(p, "unlockText", panel, at, panel.m_UnlockText),
                  Link(p, "needPowerText", panel, at, panel.m_NeedPowerText),
                  Link(p, "needPowerDisableText", panel, at, panel.m_NeedPowerDisableText),
                  Link(p, "needStrengthDisableText", panel, at, panel.m_NeedStrengthDisableText),
                  LinkObject(p, "mask", panel, at, panel.m_Mask),
                  LinkObject(p, "genSpeedPanel", panel, at, panel.m_GenSpeedPanel),
                  LinkObject(p, "upgradeButton", panel, at, panel.m_UpgradeButton),
                  LinkObject(p, "upgradeDisabledButton", panel, at, panel.m_UpgradeDisabledButton),
                  LinkObject(p, "unlockButton", panel, at, panel.m_UnlockButton),
                  LinkObject(p, "unlockDisabledButton", panel, at, panel.m_UnlockDisabledButton),
                  Link(p, "partnerPreview", panel, at, panel.m_PartnerPreview),
                  LinkObject(p, "adButton", panel, at, panel.m_ADButton)});
}

Status ConfigurePartnerForm(PartnerForm& form, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = First({RejectUnknownKeys(p, {"panels", "closeControl"}, at),
                          Link(p, "closeControl", form, at, form.closeControl)});
        !s)
        return s;
    auto it = p.find("panels");
    if (it == p.end())
        return {};
    if (!it->is_array())
        return at.Fail("panels", "expected an array of paths to partner panels, in partner order");
    // The list gets its full size before any link is read, and position is partner order: three
    // paths give three null slots, then slots 0, 1 and 2 are filled. An empty array leaves an
    // empty list.
    form.m_PartnerPanels.assign(it->size(), nullptr);
    for (size_t i = 0; i < it->size(); ++i) {
        // ReadComponentLink looks a path up by key, which an array entry lacks, so each entry is
        // wrapped as {"panel": entry}. The double braces matter: a single pair would build a
        // two-element array instead of an object.
        const nlohmann::json one = {{"panel", (*it)[i]}};
        // Errors are reported under the entry's own path, such as panels/1 for the second panel.
        const LoadContext item = at.Child(fmt::format("panels/{}", i));
        // The callback holds `i` by value, so it keeps its own slot. A failure returns at once,
        // leaving the later slots null.
        if (Status s = ReadComponentLink<PartnerPanel>(one, "panel", form.Owner(), "PartnerPanel", item,
                                                       [&form, i](PartnerPanel& panel) { form.m_PartnerPanels[i] = &panel; });
            !s)
            return s;
    }
    return {};
}

} // namespace

// The quoted names are what templates write, so changing one breaks the templates that use it. A
// PartnerForm links to PartnerPanel components, so both types have to be registered for its panels
// to load.
void RegisterRewardWidgetComponents(ComponentRegistry& registry) {
    registry.RegisterType<PowerUpButton>("PowerUpButton", ConfigurePowerUpButton);
    registry.RegisterType<RandomRewardUI>("RandomRewardUI", ConfigureRandomRewardUI);
    registry.RegisterType<RewardItemUI>("RewardItemUI", ConfigureRewardItemUI);
    registry.RegisterType<NoRewardTip>("NoRewardTip", ConfigureNoRewardTip);
    registry.RegisterType<RewardOffers>("RewardOffers", ConfigureRewardOffers);
    registry.RegisterType<PartnerPanel>("PartnerPanel", ConfigurePartnerPanel);
    registry.RegisterType<PartnerForm>("PartnerForm", ConfigurePartnerForm);
}

} // namespace hh::game
