/*
 * Turns the level's static box colliders into one world-space triangle list for baking.
 * FromStaticColliders picks the boxes and builds a matrix for each, and AddBox appends eight
 * corners and twelve triangles to the shared arrays.
 */
#include "engine/nav/NavGeometry.h"

#include <array>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace hh {

void NavGeometry::AddBox(const glm::mat4& world) {
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side: corner 5 is (0.5, -0.5, 0.5).
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        vertices.push_back(glm::vec3(world * glm::vec4(corner, 1.0f)));
    }
    const glm::vec3 centre = glm::vec3(world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Each face as two triangles of corner bits; the winding is fixed below so every normal points outwards.
    constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces)
        for (const auto& tri : {std::array{face[0], face[1], face[2]}, std::array{face[0], face[2], face[3]}}) {
            const glm::vec3& a = vertices[static_cast<size_t>(first + tri[0])];
            const glm::vec3& b = vertices[static_cast<size_t>(first + tri[1])];
            const glm::vec3& c = vertices[static_cast<size_t>(first + tri[2])];
            // A normal pointing away from the centre is outwards; otherwise two corners are
            // swapped, which also covers mirrored transforms. For an unrotated unit box, 0, 2, 6
            // has normal +x on the -x face, so it becomes 0, 6, 2.
            const bool outwards = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) > 0.0f;
            triangles.insert(triangles.end(), {first + tri[0], outwards ? first + tri[1] : first + tri[2],
                                               outwards ? first + tri[2] : first + tri[1]});
        }
}

NavGeometry NavGeometry::FromStaticColliders(const World& world) {
    NavGeometry geometry;
    std::vector<BoxCollider*> boxes;
    for (GameObject* root : world.Roots())
        root->GetComponentsInChildren(boxes);
    for (const BoxCollider* box : boxes) {
        if (!box->IsActiveAndEnabled() || box->IsTrigger() || box->Owner().GetComponent<Rigidbody>())
            continue;
        // Scaling applies first, so Size does not stretch Centre: size 2 and centre 1 put the top
        // at 0.5 * 2 + 1 = 2 in local space.
        const glm::mat4 placed = glm::scale(glm::translate(box->GetTransform().LocalToWorld(), box->Centre()), box->Size());
        geometry.AddBox(placed);
    }
    return geometry;
}

} // namespace hh
