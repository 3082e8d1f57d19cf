/*
 * Binds component type names to callbacks that pass JSON properties to each component's Configure.
 * Most callbacks need nothing else, but those for humanoid models and labels also capture shared
 * assets or a folder. The captures own what they hold, so the callbacks do not depend on this
 * function's arguments after it returns.
 */
#include "engine/render/RenderComponents.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Environment.h"
#include "engine/render/HumanoidControllerLibrary.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"

namespace hh {

void RegisterRenderComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot,
                              HumanoidAssets humanoids) {
    using Json = nlohmann::json;
    registry.RegisterType<MeshRenderer>(
        "MeshRenderer", [](MeshRenderer& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<SceneCamera>(
        "Camera", [](SceneCamera& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<Environment>(
        "Environment", [](Environment& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    registry.RegisterType<ParticleEmitter>(
        "ParticleEmitter", [](ParticleEmitter& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    // Every model loaded through this registry shares the controllers it names.
    auto controllers = std::make_shared<HumanoidControllerLibrary>(assetRoot, std::move(humanoids.defaultController));
    // Moved once into a shared, read-only table, so copies of the callback refer to the same
    // palettes instead of duplicating them.
    auto palettes = std::make_shared<const HumanoidPaletteTable>(std::move(humanoids.palettes));
    registry.RegisterType<HumanoidModel>(
        "HumanoidModel", [controllers, palettes](HumanoidModel& c, const Json& p, const LoadContext& at) {
            // The references are valid for the call because the callback's shared pointers keep
            // both objects alive.
            return c.Configure(p, at, *controllers, *palettes);
        });
    // Captured by value below, since this local is gone by the time a label is configured.
    const std::string fontFolder = (assetRoot / "Fonts").string();
    registry.RegisterType<WorldLabel>("WorldLabel", [fontFolder](WorldLabel& c, const Json& p, const LoadContext& at) {
        return c.Configure(p, at, fontFolder);
    });
}

} // namespace hh
