#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ContextScope.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"

namespace hh::game {

class RewardItemData;

/// The game's state for a run behind its static entry points: what GameEntry hands out, the physics layer ids, how
/// entities show further entities, the serial entity ids and the forms' font. The boot owns one (`GameBoot`) and
/// keeps it current while the game runs; a test fills one of its own and keeps it current for its span.
struct GameContext {
    using Scope = ContextScope<GameContext>;

    /// The context of the latest live scope, or null outside every scope.
    static GameContext* Current() { return Scope::Current(); }

    /// How an entity shows further entities: the flow's show helpers, which entities cannot include. A hook left
    /// empty does nothing.
    struct ShowHooks {
        std::function<void(std::shared_ptr<RewardItemData>)> showRewardItem;
    };

    GameEntry::Components entry;
    Constant::Layer::Ids layers;
    ShowHooks showHooks;
    /// The font every form's labels take at init; empty keeps each label's own.
    std::string mainFont;
    /// The last serial entity id handed out (`EntitySerialId::Next`); they count down from -1.
    int32_t lastSerialId = 0;
};

} // namespace hh::game
