#include "game/ui/GameUiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJson.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/RewardWidgetComponents.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

Status ConfigureMainForm(UIMainForm& form, const nlohmann::json& p, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(p, {"levelText", "settingsButton"}, at); !s)
        return s;
    if (Status s = ReadComponentLink<Text>(p, "levelText", form.Owner(), "Text", at,
                                           [&form](Text& label) { form.SetLevelText(&label); });
        !s)
        return s;
    return ReadComponentLink<Button>(p, "settingsButton", form.Owner(), "Button", at, [&form](Button& button) {
        button.OnClick().AddListener([&form] { form.OnSettingsClicked(); });
    });
}

Status ConfigureGroupHelper(UGuiGroupHelper&, const nlohmann::json& p, const LoadContext& at) {
    return RejectUnknownKeys(p, {}, at);
}

} // namespace

void RegisterGameUiComponents(ComponentRegistry& registry) {
    registry.RegisterType<UIMainForm>("UIMainForm", ConfigureMainForm);
    registry.RegisterType<UGuiGroupHelper>("UGuiGroupHelper", ConfigureGroupHelper);
    RegisterRewardWidgetComponents(registry);
}

} // namespace hh::game
