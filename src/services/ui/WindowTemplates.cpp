/*
 * Loads a window template from a JSON file and shares it as read-only data; a failed load is
 * logged as an error and comes back as a null pointer, so callers must check.
 */
#include "services/ui/WindowTemplates.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

namespace hh::services {

std::shared_ptr<const ObjectTemplate> LoadWindowTemplate(const std::filesystem::path& resourcesRoot,
                                                         const std::string& name, std::string_view purpose) {
    Result<ObjectTemplate> loaded = ObjectTemplate::Load(resourcesRoot / (name + ".json"));
    if (!loaded) {
        Log::Error("{} template '{}': {}", purpose, name, loaded.ErrorMessage());
        return nullptr;
    }
    return std::make_shared<const ObjectTemplate>(std::move(*loaded));
}

} // namespace hh::services
