#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextures.h"
#include "engine/render/Renderer.h"

namespace hh {

/// The 2D overlay: one instanced quad per command, shaded by signed distance; a new draw only where the texture
/// or the scissor changes.
class GlOverlayPass {
public:
    static Result<std::unique_ptr<GlOverlayPass>> Create();
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    void Draw(const DrawList2D& list, glm::ivec2 viewport, const GlTextures& textures, RenderStats& stats);

private:
    GlOverlayPass() = default;

    struct Instance {
        glm::vec4 rect;
        glm::vec4 uv;
        glm::vec4 colour;
        glm::vec4 colour2;
        glm::vec4 border;
        glm::vec4 shape; // radius, border width, fill amount, sdf outline in atlas pixels
        glm::vec4 kind;  // shape, gradient, fill method, flags
        glm::vec4 sdf;   // onEdge, distScale
    };
    struct Batch {
        int program;
        TextureId texture; // 0: none needed yet
        int scissor;
        int first;
        int count;
    };

    GlProgram m_Programs[3]; // plain shapes, textured or clipped shapes, glyphs
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    std::vector<Instance> m_Instances;
    std::vector<Batch> m_Batches;
};

} // namespace hh
