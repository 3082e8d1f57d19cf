#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace hh {
class GameObject;
class Text;
class World;
} // namespace hh

namespace hh::sdk {

// Small builders for the stand-in SDK's own screens, which have no template of their own.

/// A screen-covering canvas sorted at `sortingOrder`, clickable, created inactive under the parent.
GameObject& MakeOverlayCanvas(World& world, GameObject* parent, const std::string& name, int sortingOrder);
/// A coloured rectangle between the anchors, sized by `size` (canvas units) where the anchors meet.
GameObject& AddPanel(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 size, const glm::vec4& color);
/// A centred label filling the parent.
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
               const glm::vec4& color);

} // namespace hh::sdk
