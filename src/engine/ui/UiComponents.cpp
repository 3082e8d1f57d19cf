/*
 * Registers the UI component types by running the layout, graphic and control groups.
 */
#include "engine/ui/UiComponents.h"

namespace hh {

void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterUiLayoutComponents(registry);
    RegisterUiGraphicComponents(registry);
    RegisterUiControlComponents(registry);
}

} // namespace hh
