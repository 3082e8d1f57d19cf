#pragma once
#include <filesystem>
#include <string>

#include "engine/anim/HumanoidPaletteTable.h"

namespace hh {

class ComponentRegistry;

/// What HumanoidModel properties name: the controller of models that name none (an asset path; empty: they stand
/// idle) and the palettes.
struct HumanoidAssets {
    std::string defaultController;
    HumanoidPaletteTable palettes;
};

/// Lets scene and template files use the render components: "MeshRenderer", "Camera", "Environment",
/// "HumanoidModel", "WorldLabel" and "ParticleEmitter". Asset paths in their properties (controllers, fonts)
/// resolve against `assetRoot`.
void RegisterRenderComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot,
                              HumanoidAssets humanoids = {});

} // namespace hh
