/*
 * Turns the JSON properties of buttons, toggles, toggle groups, dropdowns and input fields into
 * calls on the components. Each configure function rejects keys it does not know, copies the
 * component's current values into locals, reads the JSON over them, checks the result and then
 * writes it back. The controls that are selectables share their common keys through
 * ConfigureSelectable. Errors travel as a Status carrying the LoadContext's position, and the
 * first one in reading order is returned.
 */
#include "engine/core/JsonProperties.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiJson.h"

namespace hh {
namespace {

// Keys accepted by every control that goes through ConfigureSelectable; their configure functions
// pass this list next to their own keys.
const std::initializer_list<std::string_view> kSelectableKeys = {"interactable", "transition", "colors",
                                                                     "targetGraphic"};

constexpr EnumName<Selectable::Transition> kTransitions[] = {{"None", Selectable::Transition::None},
                                                             {"ColorTint", Selectable::Transition::ColorTint}};
constexpr EnumName<InputField::ContentType> kContentTypes[] = {
    {"Standard", InputField::ContentType::Standard},         {"Integer", InputField::ContentType::Integer},
    {"Decimal", InputField::ContentType::Decimal},           {"Alphanumeric", InputField::ContentType::Alphanumeric},
    {"Password", InputField::ContentType::Password}};

// Reads the nested "colors" object. Without that key the selectable's colours stay as they are and
// the result is success.
Status ConfigureColors(Selectable& selectable, const nlohmann::json& p, const LoadContext& at) {
    auto it = p.find("colors");
    if (it == p.end())
        return {};
    // Errors below are reported relative to the nested object, not to the component.
    const LoadContext colorsAt = at.Child("colors");
    if (Status s = RejectUnknownKeys(*it, {"normal", "highlighted", "pressed", "disabled", "multiplier", "focusRing"},
                                     colorsAt);
        !s)
        return s;
    // Starts from the current block, so an entry that is not read over keeps its present value
    // when the whole block is set again.
    ColorBlock colors = selectable.Colors();
    // The braced list runs all the reads, left to right, before the loop looks at the first
    // Status. A failure therefore does not stop later reads, but it does return before SetColors,
    // so a bad block is not applied in part.
    for (Status s : {ReadColor(*it, "normal", colors.normal, colorsAt),
                     ReadColor(*it, "highlighted", colors.highlighted, colorsAt),
                     ReadColor(*it, "pressed", colors.pressed, colorsAt),
                     ReadColor(*it, "disabled", colors.disabled, colorsAt),
                     ReadColor(*it, "focusRing", colors.focusRing, colorsAt),
                     ReadInRange(*it, "multiplier", colors.multiplier, 1.0f, 5.0f, colorsAt)})
        if (!s)
            return s;
    selectable.SetColors(colors);
    return {};
}

// Handles the keys in kSelectableKeys. Callers must have rejected unknown keys already, as nothing
// here checks for them.
Status ConfigureSelectable(Selectable& selectable, const nlohmann::json& p, const LoadContext& at) {
    bool interactable = selectable.Interactable();
    Selectable::Transition transition = selectable.GetTransition();
    // ConfigureColors and the link are entries of the same list, so they run even when an earlier
    // read failed; colours may have been set on a selectable whose configuration then fails. Only
    // the two locals wait for the loop to pass.
    for (Status s : {ReadProperty(p, "interactable", interactable, at),
                     ReadEnum(p, "transition", transition, kTransitions, at), ConfigureColors(selectable, p, at),
                     ReadComponentLink<Graphic>(p, "targetGraphic", selectable.Owner(), "graphic", at,
                                                [&selectable](Graphic& g) { selectable.SetTargetGraphic(&g); })})
        if (!s)
            return s;
    selectable.SetInteractable(interactable);
    selectable.SetTransition(transition);
    return {};
}

// A button has no keys of its own, hence the empty first list.
Status ConfigureButton(Button& button, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {}, kSelectableKeys, at); !s)
        return s;
    return ConfigureSelectable(button, p, at);
}

Status ConfigureToggle(Toggle& toggle, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"isOn", "graphic", "group"}, kSelectableKeys, at); !s)
        return s;
    // Read into a local and applied last, once the shared properties and both links have been read
    // without error.
    bool isOn = toggle.IsOn();
    for (Status s : {ConfigureSelectable(toggle, p, at), ReadProperty(p, "isOn", isOn, at),
                     ReadComponentLink<Graphic>(p, "graphic", toggle.Owner(), "graphic", at,
                                                [&toggle](Graphic& g) { toggle.SetCheckMark(&g); }),
                     ReadComponentLink<ToggleGroup>(p, "group", toggle.Owner(), "ToggleGroup", at,
                                                    [&toggle](ToggleGroup& g) { toggle.SetGroup(&g); })})
        if (!s)
            return s;
    // Sets the starting state without the change notification, so loading does not look like a
    // user's switch.
    toggle.SetIsOnWithoutNotify(isOn);
    return {};
}

// A toggle group is no selectable, so kSelectableKeys is not accepted here: "interactable" on a
// group is an error.
Status ConfigureToggleGroup(ToggleGroup& group, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"allowSwitchOff"}, at); !s)
        return s;
    bool allow = group.AllowSwitchOff();
    if (Status s = ReadProperty(p, "allowSwitchOff", allow, at); !s)
        return s;
    group.SetAllowSwitchOff(allow);
    return {};
}

// Replaces the list when "options" is present and leaves it alone otherwise. On failure the list
// may be half filled, so the caller must not use it then.
Status ReadOptions(const nlohmann::json& p, std::vector<std::string>& options, const LoadContext& at) {
    auto it = p.find("options");
    if (it == p.end())
        return {};
    if (!it->is_array())
        return at.Fail("options", "expected an array of strings");
    options.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        // The index goes into the error path: a number as third entry is reported at "options/2".
        if (!(*it)[i].is_string())
            return at.Fail(fmt::format("options/{}", i), "expected a string");
        options.push_back((*it)[i].get<std::string>());
    }
    return {};
}

Status ConfigureDropdown(Dropdown& dropdown, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"options", "value", "captionText", "itemHeight", "itemColor"}, kSelectableKeys,
                                     at);
        !s)
        return s;
    // A copy of the current options, so a "value" given without "options" is checked against the
    // list the dropdown already has.
    std::vector<std::string> options = dropdown.Options();
    int value = dropdown.Value();
    float itemHeight = dropdown.ItemHeight();
    glm::vec4 itemColor = dropdown.ItemColor();
    for (Status s : {ConfigureSelectable(dropdown, p, at), ReadOptions(p, options, at),
                     ReadProperty(p, "value", value, at), ReadProperty(p, "itemHeight", itemHeight, at),
                     ReadColor(p, "itemColor", itemColor, at),
                     ReadComponentLink<Text>(p, "captionText", dropdown.Owner(), "Text", at,
                                             [&dropdown](Text& t) { dropdown.SetCaptionText(&t); })})
        if (!s)
            return s;
    // Checked after both reads, because the valid range depends on the new list: three options
    // allow 0 to 2, and an empty list allows no explicit value, not even 0. A value that is merely
    // inherited is not checked.
    if (p.contains("value") && (value < 0 || value >= static_cast<int>(options.size())))
        return at.Fail("value", fmt::format("{} is not an index of the {} options", value, options.size()));
    if (itemHeight <= 0.0f)
        return at.Fail("itemHeight", "must be positive");
    // Options go in before the value, which is an index into them.
    dropdown.SetOptions(std::move(options));
    dropdown.SetValueWithoutNotify(value);
    dropdown.SetItemHeight(itemHeight);
    dropdown.SetItemColor(itemColor);
    return {};
}

Status ConfigureInputField(InputField& field, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"text", "characterLimit", "contentType", "textComponent", "placeholder"},
                                     kSelectableKeys, at);
        !s)
        return s;
    // Holds the present text when "text" is absent, so that text too has to pass the check against
    // the new type and limit.
    std::string text = field.GetText();
    int limit = field.CharacterLimit();
    InputField::ContentType type = field.GetContentType();
    for (Status s : {ConfigureSelectable(field, p, at), ReadProperty(p, "text", text, at),
                     ReadProperty(p, "characterLimit", limit, at), ReadEnum(p, "contentType", type, kContentTypes, at),
                     ReadComponentLink<Text>(p, "textComponent", field.Owner(), "Text", at,
                                             [&field](Text& t) { field.SetTextComponent(&t); }),
                     ReadComponentLink<Graphic>(p, "placeholder", field.Owner(), "graphic", at,
                                                [&field](Graphic& g) { field.SetPlaceholder(&g); })})
        if (!s)
            return s;
    if (limit < 0)
        return at.Fail("characterLimit", "cannot be negative (0 means no limit)");
    // The type and limit must be in place before the text, because they decide which text the
    // field accepts.
    field.SetContentType(type);
    field.SetCharacterLimit(limit);
    field.SetTextWithoutNotify(text);
    // Reads the text back to learn whether the field took it unchanged; a difference is reported
    // as an error instead of being kept silently. By then the type, the limit and the altered text
    // are already set.
    if (field.GetText() != text)
        return at.Fail("text", fmt::format("'{}' does not fit the content type and character limit", text));
    return {};
}

} // namespace

// Pairs each type name with the function that configures a component of that type from its JSON
// properties.
void RegisterUiControlComponents(ComponentRegistry& registry) {
    registry.RegisterType<Button>("Button", ConfigureButton);
    registry.RegisterType<Toggle>("Toggle", ConfigureToggle);
    registry.RegisterType<ToggleGroup>("ToggleGroup", ConfigureToggleGroup);
    registry.RegisterType<Dropdown>("Dropdown", ConfigureDropdown);
    registry.RegisterType<InputField>("InputField", ConfigureInputField);
}

} // namespace hh
