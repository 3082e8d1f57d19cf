#pragma once
#include <string_view>

#include "engine/core/Result.h"

namespace hh {
class GameObject;
}

namespace hh::fw {
class ResourceManager;
}

namespace hh::game {

/// Builds a layout of the UI form folder ("RewardWidgets", "PartnerForm") as the last child of a form's object, so
/// a form can take in panels kept in their own assets. Add parts before the form base's init so their labels are
/// localised with the form's. Errors name the file and what is wrong.
Result<GameObject*> AddFormPart(const fw::ResourceManager& resources, GameObject& form, std::string_view layoutName);

} // namespace hh::game
