// Entity templates and level scenes as the game builds them: characters, weights, zones, the level with its map,
// the battery and power-ups, with every physics, navigation, kit and game component type registered.
#include <cstdint>

#include "FuzzSupport.h"
#include "GameTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hh::fuzz::BuildGameTemplate(hh::fuzz::AsText(data, size), "Entities/Fuzz.json");
    return 0;
}
