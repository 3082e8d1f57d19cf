#pragma once

namespace hh {

class ComponentRegistry;

/// Registers every UI component type by name, so templates can write {"type": "Image", "color": "#ffffff", ...}.
/// Unknown properties and bad values fail naming the file and JSON path; links to other objects ("targetGraphic",
/// "captionText", ...) are paths from the component's own object, with ".." for the parent.
void RegisterUiComponents(ComponentRegistry& registry);

// The groups RegisterUiComponents is made of.
void RegisterUiLayoutComponents(ComponentRegistry& registry);
void RegisterUiGraphicComponents(ComponentRegistry& registry);
void RegisterUiControlComponents(ComponentRegistry& registry);

} // namespace hh
