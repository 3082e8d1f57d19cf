#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/render/Meshes.h"

namespace hh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// One row of a surface of revolution: distance from the Y axis, height, and the normal in (radial, up).
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalUp;
};

/// Sweeps a profile (listed top to bottom on the outside) around Y. A row of radius 0 at either end becomes a
/// single pole vertex so the mesh has no degenerate triangles.
MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    HH_ASSERT(profile.size() >= 2 && segments >= 3, "a lathe needs two rows and three segments");
    MeshData mesh;
    const int columns = segments + 1; // the seam column repeats the first one
    std::vector<int> rowStart;
    for (const ProfilePoint& p : profile) {
        rowStart.push_back(static_cast<int>(mesh.vertices.size()));
        if (p.radius <= 1e-6f) {
            mesh.vertices.push_back({{0.0f, p.y, 0.0f}, glm::normalize(glm::vec3(0.0f, p.normalUp, 0.0f))});
            continue;
        }
        for (int j = 0; j < columns; ++j) {
            float phi = 2.0f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
            glm::vec3 radial{std::sin(phi), 0.0f, std::cos(phi)};
            glm::vec3 normal = glm::normalize(radial * p.normalRadial + glm::vec3(0.0f, p.normalUp, 0.0f));
            mesh.vertices.push_back({radial * p.radius + glm::vec3(0.0f, p.y, 0.0f), normal});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        bool topPole = profile[i].radius <= 1e-6f;
        bool bottomPole = profile[i + 1].radius <= 1e-6f;
        HH_ASSERT(!(topPole && bottomPole), "two poles in a row");
        // Rows at one place with two normals make a hard edge, not a strip.
        if (profile[i].radius == profile[i + 1].radius && profile[i].y == profile[i + 1].y)
            continue;
        auto top = static_cast<uint32_t>(rowStart[i]);
        auto bottom = static_cast<uint32_t>(rowStart[i + 1]);
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            if (topPole) {
                mesh.indices.insert(mesh.indices.end(), {top, bottom + j, bottom + j + 1});
            } else if (bottomPole) {
                mesh.indices.insert(mesh.indices.end(), {top + j, bottom, top + j + 1});
            } else {
                uint32_t a = top + j, b = bottom + j, c = bottom + j + 1, d = top + j + 1;
                mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
            }
        }
    }
    return mesh;
}

/// A quarter circle of `rings` steps from the pole (angle 0) to the equator, shifted up by `lift`.
void AddCap(std::vector<ProfilePoint>& profile, float radius, float lift, int rings, bool top) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
        float theta = t * kPi * 0.5f; // 0 at the pole
        float up = std::cos(theta) * (top ? 1.0f : -1.0f);
        float out = std::sin(theta);
        profile.push_back({radius * out, lift + radius * up, out, up});
    }
}

} // namespace

MeshData MakeSphere(float radius, int segments, int rings) {
    HH_ASSERT(rings >= 2, "a sphere needs two rings");
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(theta), radius * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    return Lathe(profile, segments);
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
    HH_ASSERT(rings >= 2, "a capsule needs two rings");
    float halfBody = std::max(height * 0.5f - radius, 0.0f);
    int capRings = std::max(rings / 2, 1);
    std::vector<ProfilePoint> profile;
    AddCap(profile, radius, halfBody, capRings, true);
    AddCap(profile, radius, -halfBody, capRings, false);
    return Lathe(profile, segments);
}

MeshData MakeCylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    // Caps and side share rim positions but not normals, so the rim is a hard edge.
    return Lathe({{0.0f, h, 0.0f, 1.0f},
                  {radius, h, 0.0f, 1.0f},
                  {radius, h, 1.0f, 0.0f},
                  {radius, -h, 1.0f, 0.0f},
                  {radius, -h, 0.0f, -1.0f},
                  {0.0f, -h, 0.0f, -1.0f}},
                 segments);
}

MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    HH_ASSERT(minorSegments >= 3, "a torus tube needs three segments");
    std::vector<ProfilePoint> profile;
    // From the top of the tube over the outside, under, and back up the inside.
    for (int i = 0; i <= minorSegments; ++i) {
        float theta = kPi * 0.5f - 2.0f * kPi * static_cast<float>(i % minorSegments) / static_cast<float>(minorSegments);
        float c = std::cos(theta), s = std::sin(theta);
        profile.push_back({majorRadius + minorRadius * c, minorRadius * s, c, s});
    }
    return Lathe(profile, majorSegments);
}

} // namespace hh
