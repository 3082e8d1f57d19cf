#pragma once
#include <glm/vec2.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/PixelImage.h"

namespace hh {

/// An offscreen colour + depth target, multisampled when asked, resolved on read.
class GlFramebuffer {
public:
    GlFramebuffer(glm::ivec2 size, int samples);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    GLuint Handle() const { return m_Framebuffer; }
    glm::ivec2 Size() const { return m_Size; }
    /// Whether the GL driver accepted the attachments.
    bool Complete() const { return m_Complete; }
    PixelImage Read() const;

private:
    glm::ivec2 m_Size;
    int m_Samples;
    bool m_Complete = false;
    GLuint m_Framebuffer = 0;
    GLuint m_Colour = 0;
    GLuint m_Depth = 0;
    GLuint m_ResolveFramebuffer = 0;
    GLuint m_ResolveColour = 0;
};

/// Reads the RGBA8 pixels of the framebuffer bound for reading, flipped to rows top to bottom.
PixelImage ReadBoundFramebuffer(glm::ivec2 size);

} // namespace hh
