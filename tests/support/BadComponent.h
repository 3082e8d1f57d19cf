#pragma once
#include <string>

namespace hh {
class World;
}

namespace hh::test {

/// Builds an object with the one component `componentJson` from a file "bad.json" and returns the error, or "" when
/// the load (wrongly) succeeded.
std::string LoadErrorOfComponent(World& world, const std::string& componentJson);

} // namespace hh::test
