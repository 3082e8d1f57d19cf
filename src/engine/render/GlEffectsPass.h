#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Result.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextures.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace hh {

/// Everything in the world that is not a mesh: the sky, ribbons, billboards, world text and particles. Their
/// geometry is built on the CPU each frame into one buffer per kind.
class GlEffectsPass {
public:
    /// `coarseRibbons` draws ribbons through every other point (their ends kept).
    static Result<std::unique_ptr<GlEffectsPass>> Create(int shadowTaps, bool coarseRibbons = false);
    ~GlEffectsPass();
    GlEffectsPass(const GlEffectsPass&) = delete;
    GlEffectsPass& operator=(const GlEffectsPass&) = delete;

    void Prepare(const RenderFrame& frame, const GlTextures& textures);
    void DrawSky(RenderStats& stats);
    void DrawRibbons(bool shadows, RenderStats& stats);
    /// Ribbons into the bound shadow map, so cables shade the ground under them.
    void DrawRibbonShadows(RenderStats& stats);
    /// Whether this frame's ribbons differ from the frame prepared before it.
    bool RibbonsChanged() const { return m_RibbonVertices != m_PreviousRibbonVertices; }
    /// Billboards and world text, far to near, alpha blended.
    void DrawBillboards(const GlTextures& textures, RenderStats& stats);
    /// Particles, additive.
    void DrawParticles(const GlTextures& textures, RenderStats& stats);
    /// World text marked to show over the scene, far to near; to be drawn with the depth test off.
    void DrawOverScene(const GlTextures& textures, RenderStats& stats);

private:
    GlEffectsPass() = default;

    struct RibbonVertex {
        glm::vec3 position;
        glm::vec3 side;
        glm::vec4 colour;
        float across;
        bool operator==(const RibbonVertex&) const = default;
    };
    struct SpriteVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 colour;
        glm::vec4 outline;
        glm::vec4 params; // kind, onEdge, distScale, outline width in atlas pixels
    };
    struct SpriteBatch {
        TextureId texture;
        int firstVertex;
        int vertexCount;
    };

    void BuildRibbons(const RenderFrame& frame);
    void BuildBillboards(const RenderFrame& frame, const GlTextures& textures);
    void BuildParticles(const RenderFrame& frame);
    void AddQuad(std::vector<SpriteBatch>& batches, TextureId texture, const glm::vec3 corners[4], glm::vec4 uvRect,
                 glm::vec4 colour, glm::vec4 outline, glm::vec4 params);
    void DrawSprites(const std::vector<SpriteBatch>& batches, const GlTextures& textures, RenderStats& stats);

    GlProgram m_SkyProgram;
    GlProgram m_RibbonPrograms[2]; // without, with the shadow lookup
    GlProgram m_RibbonShadowProgram;
    GlProgram m_SpriteProgram;
    GLuint m_EmptyVao = 0;
    GLuint m_RibbonVao = 0;
    GLuint m_RibbonBuffer = 0;
    GLuint m_SpriteVao = 0;
    GLuint m_SpriteBuffer = 0;

    std::vector<RibbonVertex> m_RibbonVertices;
    std::vector<RibbonVertex> m_PreviousRibbonVertices;
    std::vector<SpriteVertex> m_SpriteVertices;
    std::vector<SpriteBatch> m_Billboards;
    std::vector<SpriteBatch> m_OverScene;
    std::vector<SpriteBatch> m_Particles;
    bool m_CoarseRibbons = false;
    std::vector<glm::vec3> m_RibbonPath;
    glm::vec3 m_Right{1.0f, 0.0f, 0.0f};
    glm::vec3 m_Up{0.0f, 1.0f, 0.0f};
};

} // namespace hh
