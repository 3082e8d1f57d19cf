#pragma once
#include <memory>

#include "engine/core/Result.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlPassTimer.h"
#include "engine/render/Renderer.h"

namespace hh {

class GlTextures;
class GlMeshPass;
class GlEffectsPass;
class GlOverlayPass;
class GlShadowMap;
class GlScaledScene;

struct GlRendererConfig {
    /// Texels along each side of the shadow map. 1024 over the default 32 m box is about one texel per screen
    /// pixel at 720p; more costs fill time on a software rasteriser and shows no sharper.
    int shadowMapSize = 1024;
    int shadowTaps = 2; ///< Bilinear shadow compares per fragment (1, 2 or 4): softness against fill cost.
    /// Fraction of the target's width and height the world is drawn at before it is stretched over the target;
    /// (0, 1], 1 draws straight into the target. Below 1 the world gets no multisampling (the bilinear stretch
    /// softens its edges instead), and the 2D overlay is still drawn at the target's full resolution.
    float sceneScale = 1.0f;
    /// Draws the round built-in meshes (and small planes) with fewer triangles, and their shadows with the fewest
    /// (meant with a small shadow map): on a CPU rasteriser every triangle costs setup and binning whatever its size,
    /// and a level's weights are hundreds of small round parts.
    bool coarseMeshes = false;
    /// Ribbons drawn through every other point: half their triangles, for the same reason.
    bool coarseRibbons = false;
    /// Shadow compares read one texel instead of blending four: hard edges, a quarter of the texture reads.
    bool hardShadowTaps = false;
    /// The overlay draws an image's shadow only where its opaque image leaves it showing (GlOverlayPass): most of a
    /// button's shadow is a second button's worth of blended pixels nobody sees.
    bool trimHiddenOverlay = false;
    /// Textures' mipmaps averaged on the CPU (see GlTextures): a software rasteriser's first mipmap costs a shader
    /// compile at start.
    bool cpuMipmaps = false;
    /// Keeps the shadow map from the last frame while nothing in it moved (the light box, its casters, the cables):
    /// a still scene pays no shadow pass.
    bool keepStillShadowMap = false;
    /// Draws the casters that stood still for a while into a kept map, again only when one of them moves, and each
    /// frame copies it and draws over it only what moves (characters, what they drag, cables).
    bool keepStillCasters = false;
    /// Metres the shadow box moves by at a time; 0: by a texel, as the focus moves. A box that stays put while the
    /// player walks keeps the still casters' map; the box grows by half a step each way so the focus keeps as much
    /// shadow around it.
    float shadowBoxStep = 0.0f;
};

/// The OpenGL 3.3 core backend. Needs a current context; draws into the framebuffer given by SetTarget.
class GlRenderer final : public Renderer {
public:
    /// Compiles the shaders and makes the built-in textures; the error carries the driver's message.
    static Result<std::unique_ptr<GlRenderer>> Create(const GlRendererConfig& config = {});
    ~GlRenderer() override;

    /// The framebuffer frames are drawn into (0: the window's back buffer).
    void SetTarget(GLuint framebuffer) { m_Target = framebuffer; }
    /// Times each pass of the frames that follow into Stats().passTimes, waiting for the GL between passes; for
    /// measurements only. Off (the default) costs nothing.
    void SetPassTiming(bool enabled) { m_PassTimer.SetEnabled(enabled); }

    TextureId LoadTexture(const std::filesystem::path& file) override;
    TextureId CreateTextureRgba8(int width, int height, std::span<const uint8_t> pixels) override;
    TextureId CreateTextureR8(int width, int height, std::span<const uint8_t> pixels) override;
    void UpdateTexture(TextureId texture, std::span<const uint8_t> pixels) override;
    glm::ivec2 TextureSize(TextureId texture) const override;
    TextureId PlaceholderTexture() const override;

    void Render(const RenderFrame& frame) override;
    const RenderStats& Stats() const override { return m_Stats; }

private:
    GlRenderer();

    std::unique_ptr<GlTextures> m_Textures;
    std::unique_ptr<GlShadowMap> m_ShadowMap;
    std::unique_ptr<GlMeshPass> m_Meshes;
    std::unique_ptr<GlEffectsPass> m_Effects;
    std::unique_ptr<GlOverlayPass> m_Overlay;
    std::unique_ptr<GlScaledScene> m_Scaled; ///< Only when the scene scale is below 1.
    GLuint m_FrameBlock = 0;
    GLuint m_Target = 0;
    GlPassTimer m_PassTimer;
    bool m_KeepStillShadowMap = false;
    float m_ShadowBoxStep = 0.0f;
    bool m_ShadowMapDrawn = false;
    RenderStats m_Stats;
};

} // namespace hh
