#pragma once
#include "engine/ui/Shadow.h"

namespace hh {

/// A shadow drawn four times, at (±x, ±y) of the effect distance, so the graphic gets an outline.
class Outline : public Shadow {};

} // namespace hh
