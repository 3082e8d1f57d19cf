/*
 * Ties the type names that templates use to component classes and the functions that read their
 * JSON properties.
 */
#include "game/ui/GameUiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJson.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/MainFormJson.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/RewardWidgetComponents.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

// Has no properties of its own, so any key given in the template is an error rather than silently
// ignored.
Status ConfigureGroupHelper(UGuiGroupHelper&, const nlohmann::json& p, const LoadContext& at) {
    return RejectUnknownKeys(p, {}, at);
}

Status ConfigureLocalizedLabel(LocalizedLabel&, const nlohmann::json& p, const LoadContext& at) {
    return RejectUnknownKeys(p, {}, at);
}

} // namespace

void RegisterGameUiComponents(ComponentRegistry& registry) {
    registry.RegisterType<UIMainForm>("UIMainForm", ConfigureMainForm);
    registry.RegisterType<UGuiGroupHelper>("UGuiGroupHelper", ConfigureGroupHelper);
    registry.RegisterType<LocalizedLabel>("LocalizedLabel", ConfigureLocalizedLabel);
    // The reward widgets register themselves in the same registry.
    RegisterRewardWidgetComponents(registry);
}

} // namespace hh::game
