/*
 * Simulates a hanging rope as points whose velocity is implied by the gap between current and
 * previous positions. Layout must come first; Step then moves the inner points, pins the ends and
 * repeatedly corrects the segment lengths. Those corrections change only the current positions, so
 * they carry into the next step as motion.
 */
#include "engine/cable/CableRope.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"

namespace hh {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void CableRope::Layout(const glm::vec3& from, const glm::vec3& to, int count) {
    HH_ASSERT(count >= 2, "a rope has at least its two ends");
    m_Points.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_Points[static_cast<size_t>(i)] = from + (to - from) * (static_cast<float>(i) / static_cast<float>(count - 1));
    // Equal current and previous positions mean zero velocity.
    m_Previous = m_Points;
}

void CableRope::Clear() {
    m_Points.clear();
    m_Previous.clear();
}

bool CableRope::Step(const glm::vec3& from, const glm::vec3& to, const StepSettings& settings) {
    HH_ASSERT(m_Points.size() >= 2, "lay the rope out before stepping it");
    const size_t n = m_Points.size();
    const float keep = 1.0f - std::clamp(settings.damping, 0.0f, 1.0f);
    // With the default gravity and a dt of 0.02 s, this is -9.81 * 0.0004, about -0.0039 m per
    // step.
    const glm::vec3 fall = settings.gravity * (settings.dt * settings.dt);
    for (size_t i = 1; i + 1 < n; ++i) {
        const glm::vec3 p = m_Points[i];
        m_Points[i] += (p - m_Previous[i]) * keep + fall;
        m_Previous[i] = p;
    }
    m_Previous.front() = m_Points.front() = from;
    m_Previous.back() = m_Points.back() = to;

    // Gauss-Seidel over the segments; the pinned ends never move, so an end segment puts its whole correction on
    // its inner point.
    const float segment = settings.restLength / static_cast<float>(n - 1);
    for (int pass = 0; pass < settings.iterations; ++pass) {
        for (size_t i = 0; i + 1 < n; ++i) {
            glm::vec3& a = m_Points[i];
            glm::vec3& b = m_Points[i + 1];
            const glm::vec3 delta = b - a;
            const float length = glm::length(delta);
            // Coincident points give no direction to correct along and could divide by zero.
            if (length < 1e-6f)
                continue;
            // With a segment of 0.25 and a length of 0.35 this is 0.1 along delta, so two free
            // points close by 0.05 each; a segment that is too short gives a negative factor and
            // pushes them apart.
            const glm::vec3 correction = delta * ((length - segment) / length);
            const bool aPinned = i == 0;
            const bool bPinned = i + 2 == n;
            if (aPinned && bPinned)
                continue;
            if (aPinned)
                b -= correction;
            else if (bPinned)
                a += correction;
            else {
                a += correction * 0.5f;
                b -= correction * 0.5f;
            }
        }
        // Clamped inside the pass so the next pass corrects lengths from the raised points; the
        // pinned ends stay where the caller put them.
        if (settings.groundHeight)
            for (size_t i = 1; i + 1 < n; ++i)
                m_Points[i].y = std::max(m_Points[i].y, *settings.groundHeight);
    }
    return std::all_of(m_Points.begin(), m_Points.end(), Finite);
}

float CableRope::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < m_Points.size(); ++i)
        length += glm::distance(m_Points[i - 1], m_Points[i]);
    return length;
}

} // namespace hh
