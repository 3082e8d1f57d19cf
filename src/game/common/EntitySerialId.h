#pragma once
#include <cstdint>

namespace hh::game::EntitySerialId {

/// The next serial entity id: -1, -2, ... from the one counter every part of the game takes ids from, the current
/// game context's, never reset during a run. Positive ids are fixed ids chosen by callers (the player is 1), so the
/// two never collide.
int32_t Next();

} // namespace hh::game::EntitySerialId
