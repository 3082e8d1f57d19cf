#pragma once
#include <filesystem>

namespace hh {

class ComponentRegistry;

/// Lets scene and template files use the render components: "MeshRenderer", "Camera", "Environment",
/// "HumanoidModel", "WorldLabel" and "ParticleEmitter". Asset paths in their properties (controllers, fonts)
/// resolve against `assetRoot`.
void RegisterRenderComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot);

} // namespace hh
