#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hh {
class ObjectTemplate;
}

namespace hh::services {

/// The window template "<name>.json" among the layer's resources, or null when it does not load (logged, saying
/// what the template was for).
std::shared_ptr<const ObjectTemplate> LoadWindowTemplate(const std::filesystem::path& resourcesRoot,
                                                         const std::string& name, std::string_view purpose);

} // namespace hh::services
