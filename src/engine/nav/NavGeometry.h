#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace hh {

class World;

/// The triangles a navigation mesh is baked from, in world space; faces wind counter-clockwise seen from outside.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; ///< three vertex indices each

    /// A box of unit size placed by `world` (its scale gives the size).
    void AddBox(const glm::mat4& world);
    bool Empty() const { return triangles.empty(); }

    /// Every enabled solid box collider with no rigid body: the level's ground, stairs and walls.
    static NavGeometry FromStaticColliders(const World& world);
};

} // namespace hh
