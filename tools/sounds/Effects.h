#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

struct Effect {
    std::string file; ///< under the asset root
    Buffer samples;
};

/// Every effect of the game, rendered.
std::vector<Effect> RenderEffects();

} // namespace sounds
