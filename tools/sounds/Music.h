#pragma once
#include "Synth.h"

namespace sounds {

/// The first level's loop: 16 s at 60 beats a minute in C, a warm pad under a plucked pentatonic tune.
Buffer RenderMainLoop();
/// The second level's loop: 16 s at 90 beats a minute in D dorian, marimba arpeggios over a round bass.
Buffer RenderMain2Loop();

} // namespace sounds
