/*
 * Extracts view planes from a matrix and tests spheres against them.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace hh {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes (Gribb and Hartmann).
    glm::vec4 row[4];
    // glm indexes columns first, so this gathers row i.
    for (int i = 0; i < 4; ++i)
        row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    Frustum f;
    f.planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    // Unit normals make plane distances comparable with a radius.
    for (glm::vec4& plane : f.planes)
        plane /= glm::length(glm::vec3(plane));
    return f;
}

// Conservative: a sphere outside near a corner may still pass.
bool Frustum::Intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius)
            return false;
    return true;
}

} // namespace hh
