/*
 * Hands out entity ids by counting down in the current game context.
 */
#include "game/common/EntitySerialId.h"

#include "engine/core/Assert.h"
#include "game/common/GameContext.h"

namespace hh::game::EntitySerialId {

int32_t Next() {
    GameContext* context = GameContext::Current();
    HH_ASSERT(context, "serial entity ids belong to a run: make a game context current first");
    // Decrements before returning: a counter at -1 yields -2.
    return --context->lastSerialId;
}

} // namespace hh::game::EntitySerialId
