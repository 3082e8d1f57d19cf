#pragma once

namespace hh {

class ComponentRegistry;

/// "CableSolver": {"iterations", "groundHeight"}; "Cable": {"length", "particles", "links", ...};
/// "CableBody": {"offset"}.
void RegisterCables(ComponentRegistry& registry);

} // namespace hh
