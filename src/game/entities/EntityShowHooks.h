#pragma once
#include <memory>

#include "game/common/GameContext.h"

namespace hh::game {

class RewardItemData;

/// How an entity shows further entities: through the hooks of the current game context, where the boot puts the
/// flow's show helpers. Without a context, or with a hook left empty, nothing is shown.
class EntityShowHooks {
public:
    EntityShowHooks() = delete;

    static void ShowRewardItem(std::shared_ptr<RewardItemData> data) {
        const GameContext* context = GameContext::Current();
        if (context && context->showHooks.showRewardItem)
            context->showHooks.showRewardItem(std::move(data));
    }
};

} // namespace hh::game
