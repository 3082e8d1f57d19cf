/*
 * Wraps one component's JSON in a minimal one-object template, so that a parse error and a build
 * error both come back as plain text.
 */
#include "support/BadComponent.h"

#include <fmt/format.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"

namespace hh::test {

std::string LoadErrorOfComponent(World& world, const std::string& componentJson) {
    // Doubled braces are literal braces to fmt; only the single pair takes the component.
    const std::string text = fmt::format(R"({{"objects": [{{"name": "X", "components": [{}]}}]}})", componentJson);
    Result<ObjectTemplate> parsed = ObjectTemplate::Parse(text, "bad.json");
    if (!parsed)
        return parsed.ErrorMessage();
    auto made = parsed->InstantiateAll(world);
    return made ? std::string() : made.ErrorMessage();
}

} // namespace hh::test
