/*
 * Fills the main form's widgets from the JSON properties of its template. Unknown keys are refused
 * first; then one helper call per property resolves a path to a component, parses an inline
 * template or reads a plain value straight into the widget struct. Button helpers also attach the
 * form's methods as click listeners. Each helper returns a Status, and the first failure in list
 * order is what the caller gets.
 */
#include "game/ui/MainFormJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonProperties.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJson.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

// The pointer is written only from the callback, when a component of type T has been found; until
// then it keeps the value it had, null by default.
template <class T>
Status Link(const nlohmann::json& p, const char* key, const char* what, UIMainForm& form, const LoadContext& at,
            T*& out) {
    return ReadComponentLink<T>(p, key, form.Owner(), what, at, [&out](T& target) { out = &target; });
}

// Looks for a RectTransform and stores the object that owns it, so the target of the path must
// carry that component.
Status LinkObject(const nlohmann::json& p, const char* key, UIMainForm& form, const LoadContext& at,
                  GameObject*& out) {
    return ReadComponentLink<RectTransform>(p, key, form.Owner(), "RectTransform", at,
                                            [&out](RectTransform& target) { out = &target.Owner(); });
}

/// A button of the template whose clicks go to one of the form's operations.
Status LinkButton(const nlohmann::json& p, const char* key, UIMainForm& form, const LoadContext& at,
                  void (UIMainForm::*pressed)(), GameObject** object = nullptr) {
    return ReadComponentLink<Button>(p, key, form.Owner(), "Button", at, [&form, pressed, object](Button& button) {
        // The listener outlives this call, so it holds the method pointer by value and refers to
        // the form itself, not to a local. The form must therefore be alive whenever the button
        // can be clicked.
        button.OnClick().AddListener([&form, pressed] { (form.*pressed)(); });
        // Callers that only need the click, such as the settings button, pass no object pointer.
        if (object)
            *object = &button.Owner();
    });
}

Status ReadTemplate(const nlohmann::json& p, const char* key, const LoadContext& at,
                    std::optional<ObjectTemplate>& out) {
    auto it = p.find(key);
    // An absent key is no error: the optional stays empty, and whoever builds from the template
    // has to check it.
    if (it == p.end())
        return {};
    if (!it->is_object())
        return at.Fail(key, "expected an object (a template)");
    // Parse takes text, so the inline object is turned back into a string. The second argument
    // tells where it came from: file "form.json", path "root" and key "powerEffectTemplate" give
    // "form.json (root/powerEffectTemplate)".
    Result<ObjectTemplate> parsed = ObjectTemplate::Parse(it->dump(), fmt::format("{} ({}/{})", at.File(), at.JsonPath(), key));
    if (!parsed)
        return at.Fail(key, parsed.ErrorMessage());
    out = std::move(*parsed);
    return {};
}

/// Three entries, one per load band.
template <class T, class ReadOne>
Status ReadBands(const nlohmann::json& p, const char* key, const LoadContext& at, std::array<T, 3>& out,
                 ReadOne readOne) {
    auto it = p.find(key);
    // Without the key the array keeps its defaults: the built-in colours for the bar, empty names
    // for the face images.
    if (it == p.end())
        return {};
    // The count must match exactly, so an array of two or four entries is refused before anything
    // is written.
    if (!it->is_array() || it->size() != out.size())
        return at.Fail(key, fmt::format("expected an array of {} entries, one per load band", out.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        // The readers look a value up by key, so each element is wrapped in a small object under
        // the same key. For "expressImages": ["a", "b", "c"], the second pass reads
        // {"expressImages": "b"} into out[1]. Errors thus name the property but not the index, and
        // entries before a bad one are already stored.
        const nlohmann::json entry{{key, (*it)[i]}};
        if (Status s = readOne(entry, key, out[i], at); !s)
            return s;
    }
    return {};
}

} // namespace

Status ConfigureMainForm(UIMainForm& form, const nlohmann::json& p, const LoadContext& at) {
    // A new property needs its key here as well as a reader in the list below; with only the
    // reader, templates that use it would be refused.
    if (Status s = RejectUnknownKeys(
            p,
            {"levelText", "nextLevelText", "powerPanel", "powerText", "strengthPanel", "strengthText", "strengthBar",
             "strengthBarIn", "strengthBarExpress", "expressImages", "strengthBarColors", "trainButton",
             "trainButtonDisabled", "trainButtonCooldownMask", "leaveTrainButton", "nextLevelButton",
             "releaseButtonGroup", "releaseButtonTemplate", "releaseButtonStep", "releaseButtonColumnStep",
             "powerEffectTemplate", "strengthEffectTemplate", "levelTextColorDefault", "levelTextColorOK",
             "batteryUpgradeButton", "batteryUpgradeButtonDisabled", "heavyTipText", "saveProblemNote",
             "nextLevelDialog", "settingsButton", "guideHint", "guideHintCaption", "momentPanel", "momentTitle",
             "momentBody", "momentAmount", "momentNote", "momentButton"},
            at);
        !s)
        return s;
    // A reference into the form, so every reader below writes directly to the live widgets.
    MainFormWidgets& w = form.Widgets();
    // Fixes the value type to a string, so that ReadBands can take the reader as a single
    // callable; the next one does the same for colours.
    auto readString = [](const nlohmann::json& e, const char* k, std::string& out, const LoadContext& c) {
        return ReadProperty(e, k, out, c);
    };
    auto readColour = [](const nlohmann::json& e, const char* k, glm::vec4& out, const LoadContext& c) {
        return ReadColor(e, k, out, c);
    };
    // The braced list is built in full, left to right, before the loop looks at the first Status.
    // So all readers run even when an early one fails, and after an error the form may be partly
    // linked with some click listeners attached. If both "levelText" and "momentButton" are wrong,
    // only the error for "levelText" is returned.
    for (Status s : {
             Link<Text>(p, "levelText", "Text", form, at, w.m_LevelText),
             Link<Text>(p, "nextLevelText", "Text", form, at, w.m_NextLevelText),
             Link<RectTransform>(p, "powerPanel", "RectTransform", form, at, w.m_PowerPanel),
             Link<Text>(p, "powerText", "Text", form, at, w.PowerText),
             Link<RectTransform>(p, "strengthPanel", "RectTransform", form, at, w.m_StrengthPanel),
             Link<Text>(p, "strengthText", "Text", form, at, w.StrengthText),
             Link<RectTransform>(p, "strengthBar", "RectTransform", form, at, w.m_StrengthBar),
             Link<Image>(p, "strengthBarIn", "Image", form, at, w.m_StrengthBarIn),
             Link<Image>(p, "strengthBarExpress", "Image", form, at, w.m_StrengthBarExpress),
             ReadBands(p, "expressImages", at, w.m_ExpressImages, readString),
             ReadBands(p, "strengthBarColors", at, w.m_StrengthBarColors, readColour),
             LinkButton(p, "trainButton", form, at, &UIMainForm::OnTrainButtonClicked, &w.m_TrainButton),
             LinkObject(p, "trainButtonDisabled", form, at, w.m_TrainButtonDisabled),
             Link<RectTransform>(p, "trainButtonCooldownMask", "RectTransform", form, at, w.m_TrainButtonCooldownMask),
             LinkButton(p, "leaveTrainButton", form, at, &UIMainForm::OnLeaveTrainButtonClicked, &w.m_LeaveTrainButton),
             LinkButton(p, "nextLevelButton", form, at, &UIMainForm::OnNextLevelButtonClicked, &w.m_NextLevelButton),
             LinkObject(p, "releaseButtonGroup", form, at, w.ReleaseButtonGroup),
             ReadTemplate(p, "releaseButtonTemplate", at, w.ReleaseButtonTemplate),
             ReadProperty(p, "releaseButtonStep", w.ReleaseButtonStep, at),
             ReadProperty(p, "releaseButtonColumnStep", w.ReleaseButtonColumnStep, at),
             ReadTemplate(p, "powerEffectTemplate", at, w.PowerEffectTemplate),
             ReadTemplate(p, "strengthEffectTemplate", at, w.StrengthEffectTemplate),
             ReadColor(p, "levelTextColorDefault", w.m_LevelTextColorDefault, at),
             ReadColor(p, "levelTextColorOK", w.m_LevelTextColorOK, at),
             LinkButton(p, "batteryUpgradeButton", form, at, &UIMainForm::OnBatteryUpgradeButtonClicked,
                        &w.m_BatteryUpgradeButton),
             LinkObject(p, "batteryUpgradeButtonDisabled", form, at, w.m_BatteryUpgradeButtonDisabled),
             Link<Text>(p, "heavyTipText", "Text", form, at, w.HeavyTipText),
             Link<Text>(p, "saveProblemNote", "Text", form, at, w.SaveProblemNote),
             LinkObject(p, "nextLevelDialog", form, at, w.m_NextLevelDialog),
             LinkButton(p, "settingsButton", form, at, &UIMainForm::OnSettingsClicked),
             LinkObject(p, "guideHint", form, at, w.GuideHint),
             Link<Text>(p, "guideHintCaption", "Text", form, at, w.GuideHintCaption),
             LinkObject(p, "momentPanel", form, at, w.MomentPanel),
             Link<Text>(p, "momentTitle", "Text", form, at, w.MomentTitle),
             Link<Text>(p, "momentBody", "Text", form, at, w.MomentBody),
             Link<Text>(p, "momentAmount", "Text", form, at, w.MomentAmount),
             Link<Text>(p, "momentNote", "Text", form, at, w.MomentNote),
             LinkButton(p, "momentButton", form, at, &UIMainForm::OnMomentButtonClicked, &w.MomentButton),
         })
        if (!s)
            return s;
    return {};
}

} // namespace hh::game
