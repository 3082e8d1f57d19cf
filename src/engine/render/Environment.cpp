/*
 * Reads the scene's lighting, sky, fog and shadow settings from JSON and copies them into a render
 * frame. Configure passes each group that is present to its own reader, which rejects unknown
 * keys, reads the values and then checks their ranges. The readers write straight into the
 * members, so after a failure the groups read earlier keep their new values. Apply then copies the
 * stored settings without checking them again.
 */
#include "engine/render/Environment.h"

#include <functional>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/JsonProperties.h"

namespace hh {
namespace {

Status ReadRgb(const nlohmann::json& properties, const char* key, glm::vec3& out, const LoadContext& at) {
    // ReadColor works on four components, so the current colour is widened with an alpha of 1, and
    // the alpha is dropped afterwards. The output is written only after a successful read.
    glm::vec4 colour(out, 1.0f);
    if (Status s = ReadColor(properties, key, colour, at); !s)
        return s;
    out = glm::vec3(colour);
    return {};
}

Status ReadSun(const nlohmann::json& sun, const LoadContext& at, DirectionalLight& out) {
    // A misspelt key becomes an error here instead of being silently ignored.
    if (Status s = RejectUnknownKeys(sun, {"direction", "colour", "intensity"}, at); !s)
        return s;
    // The braced list runs all three reads, left to right, before the loop looks at a result. A
    // failed first read therefore does not stop the others, and the first failure in list order is
    // returned.
    for (Status s : {ReadProperty(sun, "direction", out.direction, at), ReadRgb(sun, "colour", out.colour, at),
                     ReadProperty(sun, "intensity", out.intensity, at)})
        if (!s)
            return s;
    // A vector this short gives no dependable direction. Other lengths pass and are stored as
    // given, not normalised.
    if (glm::length(out.direction) < 1e-4f)
        return at.Fail("direction", "must not be zero");
    if (out.intensity < 0.0f)
        return at.Fail("intensity", "must not be negative");
    return {};
}

Status ReadAmbient(const nlohmann::json& ambient, const LoadContext& at, AmbientLight& out) {
    if (Status s = RejectUnknownKeys(ambient, {"sky", "ground", "intensity"}, at); !s)
        return s;
    for (Status s : {ReadRgb(ambient, "sky", out.skyColour, at), ReadRgb(ambient, "ground", out.groundColour, at),
                     ReadProperty(ambient, "intensity", out.intensity, at)})
        if (!s)
            return s;
    // Zero is accepted; only values below it fail.
    if (out.intensity < 0.0f)
        return at.Fail("intensity", "must not be negative");
    return {};
}

Status ReadSky(const nlohmann::json& sky, const LoadContext& at, SkySettings& out) {
    if (Status s = RejectUnknownKeys(sky, {"zenith", "horizon", "ground"}, at); !s)
        return s;
    for (Status s : {ReadRgb(sky, "zenith", out.zenithColour, at), ReadRgb(sky, "horizon", out.horizonColour, at),
                     ReadRgb(sky, "ground", out.groundColour, at)})
        if (!s)
            return s;
    return {};
}

Status ReadFog(const nlohmann::json& fog, const LoadContext& at, FogSettings& out) {
    if (Status s = RejectUnknownKeys(fog, {"enabled", "start", "end"}, at); !s)
        return s;
    for (Status s : {ReadProperty(fog, "enabled", out.enabled, at), ReadProperty(fog, "start", out.start, at),
                     ReadProperty(fog, "end", out.end, at)})
        if (!s)
            return s;
    // Equal distances fail too: start 20 with end 20 is rejected. The negated comparison also
    // catches NaN, and the check applies even when the fog is disabled.
    if (!(out.end > out.start))
        return at.Fail("end", "must be beyond start");
    return {};
}

Status ReadShadow(const nlohmann::json& shadow, const LoadContext& at, ShadowSettings& out) {
    if (Status s = RejectUnknownKeys(shadow, {"enabled", "halfExtent", "depthRange", "strength"}, at); !s)
        return s;
    for (Status s : {ReadProperty(shadow, "enabled", out.enabled, at),
                     ReadProperty(shadow, "halfExtent", out.halfExtent, at),
                     ReadProperty(shadow, "depthRange", out.depthRange, at),
                     ReadProperty(shadow, "strength", out.strength, at)})
        if (!s)
            return s;
    // Zero, negative and NaN extents all fail, whether or not shadows are enabled.
    if (!(out.halfExtent > 0.0f))
        return at.Fail("halfExtent", "must be above 0");
    if (!(out.depthRange > 0.0f))
        return at.Fail("depthRange", "must be above 0");
    // Both ends are allowed, so 0 and 1 pass while 1.1 fails.
    if (out.strength < 0.0f || out.strength > 1.0f)
        return at.Fail("strength", "must be within 0..1");
    return {};
}

} // namespace

Status Environment::Configure(const nlohmann::json& properties, const LoadContext& at) {
    // Checks the group names first, so an unknown one fails before any member has changed.
    if (Status s = RejectUnknownKeys(properties, {"sun", "ambient", "sky", "fog", "shadow", "shadowFocus"}, at); !s)
        return s;
    // Only the path is stored here; Apply does not use it.
    if (Status s = ReadProperty(properties, "shadowFocus", m_ShadowFocusPath, at); !s)
        return s;
    using GroupReader = std::function<Status(const nlohmann::json& group, const LoadContext& groupAt)>;
    // The groups are read in this order, whatever their order in the JSON, so with several faulty
    // groups the earliest one here is reported. The lambdas capture by reference, which is fine
    // because they are used only during this call.
    const std::pair<const char*, GroupReader> groups[] = {
        {"sun", [&](const nlohmann::json& g, const LoadContext& a) { return ReadSun(g, a, m_Sun); }},
        {"ambient", [&](const nlohmann::json& g, const LoadContext& a) { return ReadAmbient(g, a, m_Ambient); }},
        {"sky", [&](const nlohmann::json& g, const LoadContext& a) { return ReadSky(g, a, m_Sky); }},
        {"fog", [&](const nlohmann::json& g, const LoadContext& a) { return ReadFog(g, a, m_Fog); }},
        {"shadow", [&](const nlohmann::json& g, const LoadContext& a) { return ReadShadow(g, a, m_Shadow); }},
    };
    for (const auto& [key, read] : groups) {
        auto it = properties.find(key);
        // A missing group leaves its member as it was, so default or earlier settings remain.
        if (it == properties.end())
            continue;
        // An explicit null also fails here; leaving the key out is the way to keep the current
        // settings.
        if (!it->is_object())
            return at.Fail(key, "expected an object");
        // The reader gets a child context for its group, and its own failures are raised through
        // that.
        if (Status s = read(*it, at.Child(key)); !s)
            return s;
    }
    return {};
}

void Environment::Apply(RenderFrame& frame) const {
    frame.sun = m_Sun;
    frame.ambient = m_Ambient;
    frame.sky = m_Sky;
    frame.fog = m_Fog;
    // Assigning the whole shadow struct would overwrite the focus point already in the frame, so
    // it is saved first and put back afterwards. The focus in m_Shadow therefore never reaches the
    // frame.
    const glm::vec3 focus = frame.shadow.focus;
    frame.shadow = m_Shadow;
    frame.shadow.focus = focus;
}

} // namespace hh
