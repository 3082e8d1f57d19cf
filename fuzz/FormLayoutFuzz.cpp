// Form layouts and the publisher layer's window templates: the rect trees with the game's UI components (main form,
// reward widgets, partner form) and the settings windows, built and woken like any object template.
#include <cstdint>

#include "FuzzSupport.h"
#include "GameTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hh::fuzz::BuildGameTemplate(hh::fuzz::AsText(data, size), "UI/UIForms/Fuzz.json");
    return 0;
}
