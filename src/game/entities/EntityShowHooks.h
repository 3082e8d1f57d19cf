#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace hh::game {

class RewardItemData;

/// How an entity shows further entities. The show helpers belong to the game flow, which installs them at boot; tests
/// install their own and reset afterwards. A hook left empty does nothing.
class EntityShowHooks {
public:
    struct Hooks {
        std::function<void(std::shared_ptr<RewardItemData>)> showRewardItem;
    };

    EntityShowHooks() = delete;

    static void Install(Hooks hooks) { s_Hooks = std::move(hooks); }
    static void Reset() { s_Hooks = {}; }

    static void ShowRewardItem(std::shared_ptr<RewardItemData> data) {
        if (s_Hooks.showRewardItem)
            s_Hooks.showRewardItem(std::move(data));
    }

private:
    static inline Hooks s_Hooks;
};

} // namespace hh::game
