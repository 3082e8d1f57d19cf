#pragma once
#include <cstdint>

/// Row ids of the entity table for the entities the game mode builds itself; one definition for the driver and for
/// the economy model that replays it.
namespace hh::game::TypeIds {

inline constexpr int32_t Player = 18000;
/// Partner index i has type FirstPartner + i.
inline constexpr int32_t FirstPartner = 18001;
/// The first band's first weight; band b's spawner s has weight type FirstWeight + 100 × b + s.
inline constexpr int32_t FirstWeight = 28000;
inline constexpr int32_t FinishZone = 30001;
inline constexpr int32_t Battery = 40000;
inline constexpr int32_t Level = 80000;

} // namespace hh::game::TypeIds
