#pragma once
#include <cstdint>

/// The steps of the on-map guide (PlayerData::GuideStep), saved; the arrow's target for each is the player's
/// GuideArrowTarget<Name>. Any negative step means the guide is over, and a step above NextLevel shows the arrow
/// unturned.
namespace hh::game::GuideSteps {

inline constexpr int32_t Over = -1;
/// Toward the first weight spawner; hidden while a weight is dragged.
inline constexpr int32_t Pull = 0;
/// A weight was too heavy to pick up.
inline constexpr int32_t TooHeavy = 1;
/// A weight was delivered: toward the workout zone.
inline constexpr int32_t Workout = 2;
/// Training: no arrow until Strength reaches the partner guide strength.
inline constexpr int32_t Training = 3;
inline constexpr int32_t Partner = 4;
inline constexpr int32_t NextLevel = 5;

} // namespace hh::game::GuideSteps
