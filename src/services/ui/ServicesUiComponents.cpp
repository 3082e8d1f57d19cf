/*
 * Connects the settings windows' component types to the template loader.
 * RegisterServicesUiComponents gives the registry a type name and a configure function for each
 * type. The two window functions first refuse unknown keys, then resolve the paths in the JSON and
 * write the resulting pointers straight into the window's fields. Read and ReadObject handle such
 * references, ReadProperty handles plain values, and a failed Status goes back to the caller.
 */
#include "services/ui/ServicesUiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiJson.h"
#include "services/ui/QuorvelInvertedToggle.h"
#include "services/ui/SettingManager.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"

namespace hh::services {
namespace {

/// One scene reference: the key's path, from the component's object, to an object carrying a T.
template <class T>
struct Ref {
    std::string_view key;
    // A reference to the component's own pointer, so assigning through it sets the component's
    // field; a Ref must not outlive that component.
    T*& field;
    // The type's name as text, handed on to the link reader. Nothing ties it to T, so the two must
    // be kept in step by hand.
    std::string_view what;
};

template <class T>
Status Read(const Ref<T>& ref, const nlohmann::json& p, GameObject& from, const LoadContext& at) {
    // The callback captures the field behind the Ref and not the Ref itself, which is a temporary
    // at the call sites.
    return ReadComponentLink<T>(p, ref.key, from, ref.what, at, [&field = ref.field](T& c) { field = &c; });
}

/// An object reference: every object of a window has a rectangle, so the path must reach one.
Status ReadObject(std::string_view key, GameObject*& field, const nlohmann::json& p, GameObject& from,
                  const LoadContext& at) {
    // The link is made to the RectTransform, but the field receives the object that owns it.
    return ReadComponentLink<RectTransform>(p, key, from, "RectTransform", at,
                                            [&field](RectTransform& r) { field = &r.Owner(); });
}

Status ConfigureSettingsWindow(SettingsWindow& w, const nlohmann::json& p, const LoadContext& at) {
    // Runs before any field is written. A key read below must also stand in this list, or
    // templates that use it are refused.
    if (Status s = RejectUnknownKeys(p,
                                     {"bClose", "bCloseBlackBG", "bDataPrivacy", "buttonsParent", "panelBts", "bLang",
                                      "iLang", "langsContent", "langSelectorTemplate", "langSpacing", "tVersion",
                                      "bVersion", "debugWindow", "tSound", "tMusic"},
                                     at);
        !s)
        return s;
    GameObject& o = w.Owner();
    // The braced list is built in full, in order, before the loop starts. A failed read therefore
    // does not stop the ones after it: the first failure in list order is returned, and fields
    // already filled stay set.
    for (Status s : {Read(Ref<Button>{"bClose", w.bClose, "Button"}, p, o, at),
                     Read(Ref<Button>{"bCloseBlackBG", w.bCloseBlackBG, "Button"}, p, o, at),
                     Read(Ref<Button>{"bDataPrivacy", w.bDataPrivacy, "Button"}, p, o, at),
                     ReadObject("buttonsParent", w.buttonsParent, p, o, at),
                     ReadObject("panelBts", w.panelBts, p, o, at),
                     Read(Ref<Button>{"bLang", w.bLang, "Button"}, p, o, at),
                     Read(Ref<Image>{"iLang", w.iLang, "Image"}, p, o, at),
                     ReadObject("langsContent", w.langsContent, p, o, at),
                     ReadProperty(p, "langSelectorTemplate", w.langSelectorTemplate, at),
                     ReadProperty(p, "langSpacing", w.langSpacing, at),
                     Read(Ref<Text>{"tVersion", w.tVersion, "Text"}, p, o, at),
                     Read(Ref<Button>{"bVersion", w.bVersion, "Button"}, p, o, at),
                     Read(Ref<SettingsDebugWindow>{"debugWindow", w.debugWindow, "SettingsDebugWindow"}, p, o, at),
                     Read(Ref<Toggle>{"tSound", w.tSound, "Toggle"}, p, o, at),
                     Read(Ref<Toggle>{"tMusic", w.tMusic, "Toggle"}, p, o, at)})
        if (!s)
            return s;
    return {};
}

Status ConfigureDebugWindow(SettingsDebugWindow& w, const nlohmann::json& p, const LoadContext& at) {
    // Each window has its own list of keys, so "bClose" can appear in both and fill a different
    // button in each.
    if (Status s = RejectUnknownKeys(p,
                                     {"pwdPopup", "pwdInput", "bPwdCancel", "bPwdOk", "cheatsWindow", "bClose",
                                      "debugButtonTemplate", "buttonSpacing", "cheatsContent", "bMediationDebugger",
                                      "bChooseAB", "abInputWindow", "abDropdown", "bAbCancel", "bAbOk",
                                      "customInputWindow", "customInput", "bInputCancel", "bInputOk"},
                                     at);
        !s)
        return s;
    // Paths here start at the debug window's own object, not at the settings window that links to
    // it.
    GameObject& o = w.Owner();
    // As in the settings window, the reads all run before the first result is tested. If
    // "pwdInput" and "bAbOk" both fail, the error returned is that of "pwdInput".
    for (Status s : {ReadObject("pwdPopup", w.pwdPopup, p, o, at),
                     Read(Ref<InputField>{"pwdInput", w.pwdInput, "InputField"}, p, o, at),
                     Read(Ref<Button>{"bPwdCancel", w.bPwdCancel, "Button"}, p, o, at),
                     Read(Ref<Button>{"bPwdOk", w.bPwdOk, "Button"}, p, o, at),
                     ReadObject("cheatsWindow", w.cheatsWindow, p, o, at),
                     Read(Ref<Button>{"bClose", w.bClose, "Button"}, p, o, at),
                     ReadProperty(p, "debugButtonTemplate", w.debugButtonTemplate, at),
                     ReadProperty(p, "buttonSpacing", w.buttonSpacing, at),
                     ReadObject("cheatsContent", w.cheatsContent, p, o, at),
                     Read(Ref<Button>{"bMediationDebugger", w.bMediationDebugger, "Button"}, p, o, at),
                     Read(Ref<Button>{"bChooseAB", w.bChooseAB, "Button"}, p, o, at),
                     ReadObject("abInputWindow", w.abInputWindow, p, o, at),
                     Read(Ref<Dropdown>{"abDropdown", w.abDropdown, "Dropdown"}, p, o, at),
                     Read(Ref<Button>{"bAbCancel", w.bAbCancel, "Button"}, p, o, at),
                     Read(Ref<Button>{"bAbOk", w.bAbOk, "Button"}, p, o, at),
                     ReadObject("customInputWindow", w.customInputWindow, p, o, at),
                     Read(Ref<InputField>{"customInput", w.customInput, "InputField"}, p, o, at),
                     Read(Ref<Button>{"bInputCancel", w.bInputCancel, "Button"}, p, o, at),
                     Read(Ref<Button>{"bInputOk", w.bInputOk, "Button"}, p, o, at)})
        if (!s)
            return s;
    return {};
}

} // namespace

void RegisterServicesUiComponents(ComponentRegistry& registry) {
    registry.RegisterType<SettingManager>(
        "SettingManager", [](SettingManager& manager, const nlohmann::json& p, const LoadContext& at) {
            if (Status s = RejectUnknownKeys(p, {"defaultSettingsWindowTemplate"}, at); !s)
                return s;
            // With a single property to read, the result of that read is the result of the whole
            // configuration.
            return ReadProperty(p, "defaultSettingsWindowTemplate", manager.defaultSettingsWindowTemplate, at);
        });
    registry.RegisterType<SettingsWindow>("SettingsWindow", ConfigureSettingsWindow);
    registry.RegisterType<SettingsDebugWindow>("SettingsDebugWindow", ConfigureDebugWindow);
    // Takes no properties, so the allowed list is empty and a key of any name is refused. The
    // component finds its toggle itself in Start, on the object it sits on.
    registry.RegisterType<QuorvelInvertedToggle>(
        "QuorvelInvertedToggle",
        [](QuorvelInvertedToggle&, const nlohmann::json& p, const LoadContext& at) { return RejectUnknownKeys(p, {}, at); });
}

} // namespace hh::services
