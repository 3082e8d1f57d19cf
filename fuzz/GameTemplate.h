#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "game/flow/GameFrameworkSetup.h"
#include "services/core/ServicesComponents.h"

namespace hh::fuzz {

/// Parses the text as an object template, builds it into a world that knows every component type the game's and
/// the publisher layer's assets name, and runs a frame so the components wake with the values they were given.
inline void BuildGameTemplate(std::string_view text, const std::string& fileName) {
    auto parsed = ObjectTemplate::Parse(text, fileName);
    if (!parsed)
        return;
    World world;
    // The assets' palettes and animator controller load once per input; a shipped root always has them.
    if (!game::GameFrameworkSetup::RegisterComponents(world.Registry(), HH_FUZZ_ASSETS))
        __builtin_trap();
    services::RegisterServicesComponents(world.Registry());
    auto roots = parsed->InstantiateAll(world);
    world.Tick(1.0f / 60.0f);
    // A failed build leaves nothing behind once the frame has run its deferred destruction.
    if (!roots && world.ObjectCount() != 0)
        __builtin_trap();
}

} // namespace hh::fuzz
