#pragma once
#include "engine/core/SlotTable.h"

namespace hh::fw {

class FrameworkEntity;

/// Names one show of an entity without holding a pointer to it. The entity manager finds the entity by it until the
/// entity is hidden; after that it finds nothing, also when the pooled instance is shown again or another entity
/// took its slot. The default handle names nothing.
using EntityHandle = SlotHandle<FrameworkEntity>;

} // namespace hh::fw
