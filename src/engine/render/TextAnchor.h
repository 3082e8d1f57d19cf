#pragma once
#include <cstdint>

namespace hh {

/// Where text sits in its rect: vertical (upper/middle/lower) × horizontal (left/center/right). Shared by text
/// layout and the UI's text labels, which describe what layout does.
enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace hh
