#pragma once
#include <epoxy/gl.h>

namespace hh {

/// A square depth texture with hardware depth compare, and the framebuffer that renders into it.
class GlShadowMap {
public:
    explicit GlShadowMap(int size);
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
