/*
 * Draws the world into an off-screen colour texture and depth buffer, then stretches that texture
 * over the target with one triangle. A frame calls Begin, draws the world, binds the target
 * framebuffer with its viewport, then calls Present, which draws into whatever is bound. Storage
 * is first allocated by Begin, and again only when the scaled size changes.
 */
#include "engine/render/GlScaledScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/render/GlShaderSources.h"

namespace hh {
namespace {

constexpr int kSceneUnit = 0;

} // namespace

Result<std::unique_ptr<GlScaledScene>> GlScaledScene::Create(float scale) {
    HH_ASSERT(scale > 0.0f && scale < 1.0f, "a scaled scene needs a scale between 0 and 1");
    std::unique_ptr<GlScaledScene> scene(new GlScaledScene());
    // Compiled before the GL objects are made, so on failure their names are still 0, which the
    // destructor's deletes ignore.
    Result<GlProgram> program = GlProgram::Create("upscale", GlShaders::UpscaleVertex(), GlShaders::UpscaleFragment());
    if (!program)
        return program.TakeError();
    scene->m_Scale = scale;
    scene->m_Program = std::move(*program);
    scene->m_Program.BindSampler("uScene", kSceneUnit);
    glGenFramebuffers(1, &scene->m_Framebuffer);
    glGenTextures(1, &scene->m_Colour);
    glGenRenderbuffers(1, &scene->m_Depth);
    // The triangle's corners come from gl_VertexID, but a core profile still needs a vertex array
    // bound to draw.
    glGenVertexArrays(1, &scene->m_EmptyVao);
    return scene;
}

GlScaledScene::~GlScaledScene() {
    glDeleteVertexArrays(1, &m_EmptyVao);
    glDeleteRenderbuffers(1, &m_Depth);
    glDeleteTextures(1, &m_Colour);
    glDeleteFramebuffers(1, &m_Framebuffer);
}

glm::ivec2 GlScaledScene::SceneSize(glm::ivec2 targetSize, float scale) {
    // At scale 0.75 a 1280x720 target gives 960x540. A side of 1 at scale 0.25 rounds to 0 and is
    // raised to 1, as a zero-sized attachment would leave the framebuffer incomplete.
    auto side = [scale](int length) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(length) * scale))); };
    return {side(targetSize.x), side(targetSize.y)};
}

void GlScaledScene::Resize(glm::ivec2 size) {
    m_Size = size;
    glActiveTexture(GL_TEXTURE0 + kSceneUnit);
    glBindTexture(GL_TEXTURE_2D, m_Colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating would blend the opposite edge of the picture into its border pixels when it is
    // stretched.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    HH_ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
              "an RGBA8 colour texture with a 24-bit depth buffer is a complete framebuffer in GL 3.3");
}

void GlScaledScene::Begin(glm::ivec2 targetSize) {
    glm::ivec2 size = SceneSize(targetSize, m_Scale);
    if (size != m_Size)
        Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Size.x, m_Size.y);
}

// Leaves blending, depth test and culling off, so whatever draws next must turn on what it needs.
void GlScaledScene::Present(RenderStats& stats) const {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    m_Program.Use();
    glActiveTexture(GL_TEXTURE0 + kSceneUnit);
    glBindTexture(GL_TEXTURE_2D, m_Colour);
    glBindVertexArray(m_EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

} // namespace hh
