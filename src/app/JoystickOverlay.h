#pragma once

namespace hh {
class DrawList2D;
class World;
} // namespace hh

namespace hh::app {

/// Draws every held on-screen stick over the frame: a translucent base where the touch went down and the knob
/// under the finger. A stick nobody holds is not drawn (it floats: it appears where the next touch lands).
void DrawJoysticks(const World& world, DrawList2D& overlay);

} // namespace hh::app
