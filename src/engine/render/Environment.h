#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/RenderFrame.h"

namespace hh {

/// The scene's light and air: sun, ambient, sky, fog and the shadow box. The shadow box centres on the object at
/// the "shadowFocus" path (looked up each frame, so it may appear later) when it exists, else on the point the
/// main camera looks at.
///
/// JSON (every group and key optional; colours "#rrggbb" or [r, g, b]):
/// {"type": "Environment",
///  "sun": {"direction": [-0.45, -1, -0.35], "colour": "#fff5e0", "intensity": 1},
///  "ambient": {"sky": "#b3ccff", "ground": "#8c7a73", "intensity": 0.55},
///  "sky": {"zenith": "#73b3fa", "horizon": "#d9ebff", "ground": "#ccd9eb"},
///  "fog": {"enabled": true, "start": 30, "end": 90},
///  "shadow": {"enabled": true, "halfExtent": 16, "depthRange": 60, "strength": 0.8},
///  "shadowFocus": "Hero"}
class Environment : public Component {
public:
    /// Reads the JSON properties above; errors name the file and the JSON path of the bad key.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

    DirectionalLight& Sun() { return m_Sun; }
    const DirectionalLight& Sun() const { return m_Sun; }
    AmbientLight& Ambient() { return m_Ambient; }
    const AmbientLight& Ambient() const { return m_Ambient; }
    SkySettings& Sky() { return m_Sky; }
    const SkySettings& Sky() const { return m_Sky; }
    FogSettings& Fog() { return m_Fog; }
    const FogSettings& Fog() const { return m_Fog; }
    /// The shadow box; its focus is set each frame by the scene renderer.
    ShadowSettings& Shadow() { return m_Shadow; }
    const ShadowSettings& Shadow() const { return m_Shadow; }

    /// Path of the object the shadow box follows, found by World::Find each frame; empty follows the camera.
    const std::string& ShadowFocusPath() const { return m_ShadowFocusPath; }
    void SetShadowFocusPath(std::string path) { m_ShadowFocusPath = std::move(path); }

    /// Copies everything but the shadow focus into the frame.
    void Apply(RenderFrame& frame) const;

private:
    DirectionalLight m_Sun;
    AmbientLight m_Ambient;
    SkySettings m_Sky;
    FogSettings m_Fog;
    ShadowSettings m_Shadow;
    std::string m_ShadowFocusPath;
    RenderComponentTracker m_Tracker;
};

} // namespace hh
