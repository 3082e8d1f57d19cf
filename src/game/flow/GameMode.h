#pragma once
#include <cstdint>

namespace hh::game {

/// The ways the game can be played; ProcedureMain runs the one named by the "GameMode" owner variable.
enum class GameMode : uint8_t {
    Default = 0,
};

} // namespace hh::game
