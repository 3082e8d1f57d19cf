/*
 * Turns rope points into a denser curve by evaluating a cubic between neighbours, with the points
 * either side setting the slopes.
 */
#include "engine/cable/CableRibbon.h"

#include <algorithm>

namespace hh {

void SmoothCablePoints(std::span<const glm::vec3> points, std::vector<glm::vec3>& out, int subdivisions) {
    // The output is cleared before the input is read, so points must not view out's own storage.
    out.clear();
    const size_t n = points.size();
    if (n < 3 || subdivisions < 2) {
        out.assign(points.begin(), points.end());
        return;
    }
    // Twelve points at 4 subdivisions give 11 * 4 + 1 = 45.
    out.reserve((n - 1) * static_cast<size_t>(subdivisions) + 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends are mirrored so the curve leaves each end along its first segment.
        const glm::vec3& p1 = points[i];
        const glm::vec3& p2 = points[i + 1];
        const glm::vec3 p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
        const glm::vec3 p3 = i + 2 < n ? points[i + 2] : p2 * 2.0f - p1;
        // t stops short of 1 because that is the next segment's t = 0; the last point is appended
        // after the loop.
        for (int k = 0; k < subdivisions; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(subdivisions);
            const float t2 = t * t;
            const float t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(points[n - 1]);
}

} // namespace hh
