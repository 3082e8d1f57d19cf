/*
 * Loads a UI layout from its asset file and instantiates it under an existing form.
 */
#include "game/ui/FormParts.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "framework/ResourceManager.h"
#include "game/common/AssetUtility.h"

namespace hh::game {

Result<GameObject*> AddFormPart(const fw::ResourceManager& resources, GameObject& form, std::string_view layoutName) {
    const std::string assetName = AssetUtility::GetUIFormAsset(layoutName);
    // Checked before any file is opened, so a layout name leading out of the asset folder ends
    // here. Up to Instantiate, an error leaves the form unchanged.
    if (!resources.IsInsideRoot(assetName))
        return Error{fmt::format("form part '{}' names a file outside the asset folder", layoutName)};
    Result<ObjectTemplate> layout = ObjectTemplate::Load(resources.PathOf(assetName));
    if (!layout)
        return layout.TakeError();
    return layout->Instantiate(form.GetWorld(), &form);
}

} // namespace hh::game
