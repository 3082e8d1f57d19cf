#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"

namespace hh::game {

class UIMainForm;

/// Reads the main form's template properties: object paths to its controls (each optional), the release button and
/// fly-up templates as inline objects, the band colours and faces and the next-level colours; wires the buttons.
Status ConfigureMainForm(UIMainForm& form, const nlohmann::json& properties, const LoadContext& at);

} // namespace hh::game
