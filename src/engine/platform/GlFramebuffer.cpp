/*
 * Creates an offscreen render target and reads its pixels back into memory as RGBA8. With more
 * than one sample the constructor adds a second, single-sample framebuffer, and Read blits the
 * colour into it before handing over to ReadBoundFramebuffer, which works on whatever framebuffer
 * is bound for reading. A current GL context is needed throughout, the destructor included.
 */
#include "engine/platform/GlFramebuffer.h"

#include <algorithm>
#include <cstring>

namespace hh {
namespace {

GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return buffer;
}

} // namespace

// Sample counts below 1 are treated as 1, which means plain storage and no resolve framebuffer.
GlFramebuffer::GlFramebuffer(glm::ivec2 size, int samples) : m_Size(size), m_Samples(std::max(samples, 1)) {
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    m_Colour = MakeRenderbuffer(GL_RGBA8, size, m_Samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Colour);
    m_Depth = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, m_Samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (m_Samples > 1) {
        glGenFramebuffers(1, &m_ResolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFramebuffer);
        m_ResolveColour = MakeRenderbuffer(GL_RGBA8, size, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ResolveColour);
        m_Complete = m_Complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlFramebuffer::~GlFramebuffer() {
    // Without multisampling the resolve names are still 0, which GL skips when deleting.
    GLuint framebuffers[] = {m_Framebuffer, m_ResolveFramebuffer};
    glDeleteFramebuffers(2, framebuffers);
    GLuint renderbuffers[] = {m_Colour, m_Depth, m_ResolveColour};
    glDeleteRenderbuffers(3, renderbuffers);
}

PixelImage GlFramebuffer::Read() const {
    if (m_Samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ResolveFramebuffer);
        // glReadPixels cannot read a multisampled framebuffer, so this blit first merges the
        // samples into the single-sample one. Only colour is resolved, not depth.
        glBlitFramebuffer(0, 0, m_Size.x, m_Size.y, 0, 0, m_Size.x, m_Size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveFramebuffer);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    }
    PixelImage image = ReadBoundFramebuffer(m_Size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

PixelImage ReadBoundFramebuffer(glm::ivec2 size) {
    PixelImage image{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4)};
    // Rows must be packed without gaps to fit the buffer: an alignment of 8 would pad a 3-pixel
    // row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL rows run bottom to top.
    size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inwards; with 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // row stays.
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = &image.pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &image.pixels[static_cast<size_t>(size.y - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

} // namespace hh
