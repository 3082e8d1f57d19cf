/*
 * Owns the depth texture that lit shaders compare against and, on request, a second one of equal
 * size whose content outlives the frame. A full redraw starts with BeginPass; otherwise
 * BeginKeptPass refreshes the second map when needed and BeginPassOverKept starts the frame's map
 * from a copy of it. Each of these leaves its framebuffer and viewport bound, so the caller must
 * set its own again before drawing the scene.
 */
#include "engine/render/GlShadowMap.h"

#include <initializer_list>

#include "engine/core/Assert.h"

namespace hh {

GlShadowMap::Target GlShadowMap::MakeTarget(int size, bool filtered) {
    Target target;
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // With comparison on, GL_LINEAR blends the results of four neighbouring compares, while
    // GL_NEAREST gives one hard answer.
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
#if defined(__EMSCRIPTEN__)
    // WebGL2 has no border colour: the shader counts outside the map as lit itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    // Outside the map counts as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 is the farthest there is, so a reference up to 1 passes the compare.
    const float far[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A fragment at 0.4 over a stored 0.5 passes and is lit; one at 0.6 is behind the caster and
    // gets 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    const GLenum noColour = GL_NONE;
    // Without a colour attachment, GL 3.3 calls the framebuffer complete only if no draw or read
    // buffer names one.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

GlShadowMap::GlShadowMap(int size, bool filtered, bool keptMap) : m_Size(size), m_Map(MakeTarget(size, filtered)) {
    if (keptMap)
        m_Kept = MakeTarget(size, filtered);
}

GlShadowMap::~GlShadowMap() {
    // Without a kept map its names are 0, which GL's delete calls skip.
    for (const Target& target : {m_Map, m_Kept}) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.texture);
    }
}

void GlShadowMap::Bind(const Target& target) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, m_Size, m_Size);
}

void GlShadowMap::BeginPass() const {
    Bind(m_Map);
    // Clears only while depth writes are enabled.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::BeginKeptPass() const {
    HH_ASSERT(m_Kept.framebuffer != 0, "the shadow map was made without a kept map");
    Bind(m_Kept);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// No clear is needed, as the copy overwrites every texel. The kept depths only fit what is drawn
// over them if both passes use the same light matrix.
void GlShadowMap::BeginPassOverKept() const {
    HH_ASSERT(m_Kept.framebuffer != 0, "the shadow map was made without a kept map");
    // Same size and format: the driver copies the texels as they are.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Kept.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Map.framebuffer);
    glBlitFramebuffer(0, 0, m_Size, m_Size, 0, 0, m_Size, m_Size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Puts the read binding back on the frame's map too, since the copy had split the two.
    Bind(m_Map);
}

void GlShadowMap::BindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, m_Map.texture);
}

} // namespace hh
