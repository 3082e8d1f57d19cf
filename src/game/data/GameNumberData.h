#pragma once
#include <string>

namespace hh::game {

/// A number for display: the scaled number part and its magnitude suffix ("K", "M", "B", "T", "Q" or "").
struct GameNumberData {
    GameNumberData(float number, std::string unit) : Number(number), Unit(std::move(unit)) {}

    float Number;
    std::string Unit;
};

} // namespace hh::game
