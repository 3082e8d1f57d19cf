#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::game {

/// Registers the game's UI behaviours so form templates can name them: "UIMainForm" {"levelText": path to a
/// Text}, "UGuiGroupHelper" {}, and the reward widgets and partner form (RegisterRewardWidgetComponents).
void RegisterGameUiComponents(ComponentRegistry& registry);

} // namespace hh::game
