#include "engine/render/GlOverlayPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlShaderSources.h"

namespace hh {
namespace {

constexpr float kFlagReverse = 1.0f;

} // namespace

Result<std::unique_ptr<GlOverlayPass>> GlOverlayPass::Create() {
    std::unique_ptr<GlOverlayPass> pass(new GlOverlayPass());
    for (int variant = 0; variant < 3; ++variant) {
        Result<GlProgram> program =
            GlProgram::Create("overlay", GlShaders::OverlayVertex(), GlShaders::OverlayFragment(variant));
        if (!program)
            return program.TakeError();
        pass->m_Programs[variant] = std::move(*program);
        pass->m_Programs[variant].BindBlock("Frame", 0);
        pass->m_Programs[variant].BindSampler("uTexture", 0);
    }
    glGenVertexArrays(1, &pass->m_Vao);
    glGenBuffers(1, &pass->m_Buffer);
    glBindVertexArray(pass->m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, pass->m_Buffer);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return pass;
}

GlOverlayPass::~GlOverlayPass() {
    glDeleteVertexArrays(1, &m_Vao);
    glDeleteBuffers(1, &m_Buffer);
}

void GlOverlayPass::Draw(const DrawList2D& list, glm::ivec2 viewport, const GlTextures& textures,
                         RenderStats& stats) {
    stats.overlayCommands = static_cast<int>(list.Commands().size());
    if (list.Empty())
        return;
    m_Instances.clear();
    m_Batches.clear();
    for (const DrawCommand2D& c : list.Commands()) {
        if (c.rect.width <= 0.0f || c.rect.height <= 0.0f)
            continue;
        int program = c.shape == Shape2D::Glyph                                     ? 2
                      : c.texture != 0 || c.paint.fill.method != FillMethod::None ? 1
                                                                                  : 0;
        // Plain shapes sample nothing and join any batch; clipped shapes without a texture sample white.
        TextureId texture = c.texture != 0 ? c.texture : program == 1 ? GlTextures::kWhite : 0;
        bool startBatch = m_Batches.empty() || m_Batches.back().scissor != c.scissor ||
                          m_Batches.back().program != program ||
                          (texture != 0 && m_Batches.back().texture != 0 && m_Batches.back().texture != texture);
        if (startBatch)
            m_Batches.push_back({program, 0, c.scissor, static_cast<int>(m_Instances.size()), 0});
        Batch& batch = m_Batches.back();
        if (texture != 0)
            batch.texture = texture;
        ++batch.count;

        const Paint2D& p = c.paint;
        float outlineAtlas = 0.0f;
        if (c.shape == Shape2D::Glyph && p.borderWidth > 0.0f) {
            float atlasWidth = static_cast<float>(textures.Size(c.texture).x);
            outlineAtlas = p.borderWidth * (c.uvRect.z - c.uvRect.x) * atlasWidth / c.rect.width;
        }
        float flags = p.fill.reverse ? kFlagReverse : 0.0f;
        float fillAmount = p.fill.method == FillMethod::None ? 1.0f : std::clamp(p.fill.amount, 0.0f, 1.0f);
        m_Instances.push_back({{c.rect.x, c.rect.y, c.rect.width, c.rect.height},
                               c.uvRect,
                               p.colour,
                               p.gradientColour,
                               p.borderColour,
                               {p.cornerRadius, c.shape == Shape2D::Glyph ? 0.0f : p.borderWidth, fillAmount,
                                outlineAtlas},
                               {static_cast<float>(c.shape), static_cast<float>(p.gradient),
                                static_cast<float>(p.fill.method), flags},
                               {c.sdf.onEdge, c.sdf.distScale, 0.0f, 0.0f}});
    }
    if (m_Instances.empty())
        return;

    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(Instance)), m_Instances.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : m_Batches) {
        m_Programs[batch.program].Use();
        if (batch.scissor >= 0) {
            const Rect2D& s = list.Scissors()[static_cast<size_t>(batch.scissor)];
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(s.x)), static_cast<GLint>(std::floor(static_cast<float>(viewport.y) - s.y - s.height)),
                      static_cast<GLsizei>(std::ceil(s.width)), static_cast<GLsizei>(std::ceil(s.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures.Handle(batch.texture ? batch.texture : GlTextures::kWhite));
        auto base = static_cast<size_t>(batch.first) * sizeof(Instance);
        for (GLuint i = 0; i < 8; ++i)
            glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, batch.count);
        ++stats.drawCalls;
        stats.triangles += 2 * batch.count;
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace hh
