#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::game {

/// Registers the reward widgets and the partner form so form templates can name them: "PowerUpButton",
/// "RandomRewardUI", "RewardItemUI", "RewardOffers", "PartnerPanel" and "PartnerForm". Their links are paths from
/// the component's own object.
void RegisterRewardWidgetComponents(ComponentRegistry& registry);

} // namespace hh::game
