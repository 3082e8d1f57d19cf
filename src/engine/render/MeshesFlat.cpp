/*
 * Builds boxes, rounded boxes, planes and hexagonal prisms as indexed triangles centred on the
 * origin. The box shapes walk the table of six faces, lay a grid of vertices on each and let
 * AddGridIndices join them; the plane is one such grid, and the prism writes its own indices.
 * Faces do not share vertices, so each can carry its own normals.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/render/Meshes.h"

namespace hh {
namespace {

struct Face {
    glm::vec3 normal;
    glm::vec3 u;
};

// v = cross(normal, u), so u x v = normal and grid quads wind counter-clockwise seen from outside.
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 0, 1}},
    {{0, 1, 0}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}},
    {{0, 0, 1}, {1, 0, 0}},
    {{0, 0, -1}, {-1, 0, 0}},
}};

// Expects columns * rows vertices from `base` on, row by row, with u growing along a row and v
// from row to row. The counts are vertices, not squares: a 2x2 grid at base 0 gives triangles 0,
// 1, 3 and 0, 3, 2.
void AddGridIndices(MeshData& mesh, uint32_t base, int columns, int rows) {
    const auto stride = static_cast<uint32_t>(columns);
    for (int j = 0; j < rows - 1; ++j)
        for (int i = 0; i < columns - 1; ++i) {
            uint32_t a = base + static_cast<uint32_t>(j * columns + i);
            uint32_t b = a + 1;
            uint32_t c = a + stride + 1;
            uint32_t d = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
}

// Coordinates along one axis of a rounded-box face: the rounded band at each end in steps, the flat middle in one.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    // Half 1, radius 0.2 and 2 segments give -1, -0.9, -0.8, 0.8, 0.9, 1.
    std::vector<float> coords;
    for (int i = 0; i <= segments; ++i)
        coords.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(segments));
    for (int i = 0; i <= segments; ++i)
        coords.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(segments));
    return coords;
}

} // namespace

MeshData MakeBox(glm::vec3 size) {
    MeshData mesh;
    glm::vec3 half = size * 0.5f;
    for (const Face& face : kFaces) {
        glm::vec3 v = glm::cross(face.normal, face.u);
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // A corner of the cube from -1 to 1, stretched by `half` below. The stretch runs
                // along the axes, so the face normal stays valid.
                glm::vec3 p = face.normal + face.u * (i ? 1.0f : -1.0f) + v * (j ? 1.0f : -1.0f);
                mesh.vertices.push_back({p * half, face.normal});
            }
        AddGridIndices(mesh, base, 2, 2);
    }
    return mesh;
}

MeshData MakeRoundedBox(glm::vec3 size, float radius, int segments) {
    HH_ASSERT(segments >= 1, "a rounded box needs at least one segment");
    glm::vec3 half = size * 0.5f;
    // Staying just under the smallest half side keeps the inner box from collapsing: a unit cube
    // asked for radius 0.5 gets 0.4995.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    glm::vec3 inner = half - radius;
    MeshData mesh;
    for (const Face& face : kFaces) {
        glm::vec3 v = glm::cross(face.normal, face.u);
        // The face's directions are unit axes, so each dot product picks one component of `half`.
        float halfU = glm::dot(glm::abs(face.u), half);
        float halfV = glm::dot(glm::abs(v), half);
        float halfN = glm::dot(glm::abs(face.normal), half);
        std::vector<float> us = RoundedAxis(halfU, radius, segments);
        std::vector<float> vs = RoundedAxis(halfV, radius, segments);
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (float b : vs)
            for (float a : us) {
                glm::vec3 p = face.normal * halfN + face.u * a + v * b;
                // The nearest point of the inner box, from which the vertex is pushed out by
                // `radius`. With half 1 and radius 0.2, p = (1, 1, 0) has core (0.8, 0.8, 0) and
                // lands near (0.941, 0.941, 0). Neighbouring faces compute the same position and
                // normal along their common edge, so no seam shows.
                glm::vec3 core = glm::clamp(p, -inner, inner);
                glm::vec3 normal = glm::normalize(p - core);
                mesh.vertices.push_back({core + normal * radius, normal});
            }
        AddGridIndices(mesh, base, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
    return mesh;
}

MeshData MakePlane(glm::vec2 size, int subdivisions) {
    HH_ASSERT(subdivisions >= 1, "a plane needs at least one subdivision");
    MeshData mesh;
    // Squares need one more vertex than their count per side: 2 subdivisions of width 4 put x at
    // -2, 0 and 2.
    int n = subdivisions + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = (static_cast<float>(i) / static_cast<float>(subdivisions) - 0.5f) * size.x;
            float z = (0.5f - static_cast<float>(j) / static_cast<float>(subdivisions)) * size.y;
            mesh.vertices.push_back({{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}});
        }
    // Rows run from +Z to -Z so (x, -z) is counter-clockwise seen from above.
    AddGridIndices(mesh, 0, n, n);
    return mesh;
}

MeshData MakeHexPrism(float radius, float height) {
    MeshData mesh;
    float h = height * 0.5f;
    auto corner = [&](int i) {
        float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        return glm::vec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
    };
    for (int i = 0; i < 6; ++i) {
        glm::vec3 c0 = corner(i), c1 = corner(i + 1);
        // The sum of two neighbouring corners points at the middle of their side, which is square
        // to it.
        glm::vec3 normal = glm::normalize(glm::vec3(c0.x + c1.x, 0.0f, c0.z + c1.z));
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        // Seen from outside, corner i is left of corner i + 1.
        mesh.vertices.push_back({c0 + glm::vec3(0, h, 0), normal});
        mesh.vertices.push_back({c0 - glm::vec3(0, h, 0), normal});
        mesh.vertices.push_back({c1 - glm::vec3(0, h, 0), normal});
        mesh.vertices.push_back({c1 + glm::vec3(0, h, 0), normal});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The caps repeat the rim corners with vertical normals, which keeps the rim a hard edge.
    for (float side : {1.0f, -1.0f}) {
        glm::vec3 normal{0.0f, side, 0.0f};
        auto centre = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, side * h, 0.0f}, normal});
        for (int i = 0; i < 6; ++i)
            mesh.vertices.push_back({corner(i) + glm::vec3(0.0f, side * h, 0.0f), normal});
        for (uint32_t i = 0; i < 6; ++i) {
            // The modulo closes the fan: for i = 5, b is the first rim vertex again.
            uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % 6;
            // Corners advance counter-clockwise seen from above, so the bottom fan reverses them.
            if (side > 0.0f)
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
    return mesh;
}

} // namespace hh
