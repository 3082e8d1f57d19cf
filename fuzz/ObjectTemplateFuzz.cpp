// Object templates and scene files: parsed, built into a world with every UI, kit and render component type
// registered, then run for a frame so the components wake with the values they were given.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/KitComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = hh::ObjectTemplate::Parse(hh::fuzz::AsText(data, size), "fuzz.scene.json");
    if (!parsed)
        return 0;
    hh::World world;
    hh::RegisterUiComponents(world.Registry());
    hh::RegisterKitComponents(world.Registry());
    hh::RegisterRenderComponents(world.Registry(), HH_FUZZ_ASSETS);
    auto roots = parsed->InstantiateAll(world);
    world.Tick(1.0f / 60.0f);
    // A failed build leaves nothing behind once the frame has run its deferred destruction.
    if (!roots && world.ObjectCount() != 0)
        __builtin_trap();
    return 0;
}
