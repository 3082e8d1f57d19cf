#pragma once
#include "engine/render/GlApi.h"

namespace hh {

/// A square depth texture with hardware depth compare, and the framebuffer that renders into it; optionally a second
/// one of the same size that keeps the still casters' depths between frames.
class GlShadowMap {
public:
    /// `filtered` compares four texels and blends them (soft edges); otherwise one texel (hard, cheaper).
    GlShadowMap(int size, bool filtered, bool keptMap = false);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the framebuffer and viewport and clears depth.
    void BeginPass() const;
    /// Binds the kept map's framebuffer and viewport and clears its depth (needs `keptMap`).
    void BeginKeptPass() const;
    /// Copies the kept map into the map and binds the map's framebuffer and viewport, for what moves to draw over.
    void BeginPassOverKept() const;
    void BindTexture(int unit) const;
    int Size() const { return m_Size; }

private:
    struct Target {
        GLuint texture = 0;
        GLuint framebuffer = 0;
    };
    static Target MakeTarget(int size, bool filtered);
    void Bind(const Target& target) const;

    int m_Size;
    Target m_Map;
    Target m_Kept; ///< Zero without a kept map.
};

} // namespace hh
