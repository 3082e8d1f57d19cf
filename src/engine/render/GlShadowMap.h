#pragma once
#include "engine/render/GlApi.h"

namespace hh {

/// A square depth texture with hardware depth compare, and the framebuffer that renders into it.
class GlShadowMap {
public:
    /// `filtered` compares four texels and blends them (soft edges); otherwise one texel (hard, cheaper).
    GlShadowMap(int size, bool filtered);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the framebuffer and viewport and clears depth.
    void BeginPass() const;
    void BindTexture(int unit) const;
    int Size() const { return m_Size; }

private:
    int m_Size;
    GLuint m_Texture = 0;
    GLuint m_Framebuffer = 0;
};

} // namespace hh
