#pragma once
#include "engine/core/Behaviour.h"

namespace hh {

/// Marks a canvas whose graphics the pointer can hit. A nested canvas needs its own: graphics belong to their
/// nearest canvas, and a canvas without an enabled raycaster lets every pointer through.
class GraphicRaycaster : public Behaviour {};

} // namespace hh
