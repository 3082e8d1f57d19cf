#include "app/Presenter.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

namespace hh::app {

Result<std::unique_ptr<Presenter>> Presenter::Create(DisplayMode mode, glm::ivec2 size, GraphicsQuality quality,
                                                     float fastSceneScale) {
#if !defined(__EMSCRIPTEN__) // the browser's one driver is its canvas
    // A window needs a real window system: without one SDL would quietly fall back to its offscreen driver and the
    // player would see nothing. SDL_VIDEODRIVER in the environment still wins over this default.
    if (mode == DisplayMode::Windowed)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
#endif
    DisplayConfig config;
    config.mode = mode;
    config.title = "Haul Hero";
    config.size = size;
    const bool autoWindow = quality == GraphicsQuality::Auto && mode == DisplayMode::Windowed;
    config.samples = quality == GraphicsQuality::Fast ? 1 : 4;
    config.multisampleOnSoftware = !autoWindow;
    auto display = Display::Create(config);
    if (!display)
        return display.TakeError();
    const bool fast = quality == GraphicsQuality::Fast || (autoWindow && (*display)->IsSoftwareRasteriser());
    GlRendererConfig rendererConfig;
    rendererConfig.shadowTaps = fast ? 1 : 2;
    if (fast) {
        // Every triangle, pixel and depth texel costs CPU time there: fewer of each, harder shadow edges.
        rendererConfig.sceneScale = fastSceneScale;
        rendererConfig.shadowMapSize = 512;
        rendererConfig.hardShadowTaps = true;
        rendererConfig.keepStillShadowMap = true;
        rendererConfig.keepStillCasters = true;
        rendererConfig.shadowBoxStep = 4.0f;
        rendererConfig.coarseMeshes = true;
        rendererConfig.coarseRibbons = true;
        rendererConfig.trimHiddenOverlay = true;
        rendererConfig.cpuMipmaps = true;
    }
    auto renderer = GlRenderer::Create(rendererConfig);
    if (!renderer)
        return renderer.TakeError();
    std::unique_ptr<Presenter> presenter(new Presenter());
    presenter->m_Quality = fast ? GraphicsQuality::Fast : GraphicsQuality::High;
    Log::Info("graphics: {} quality", fast ? "fast" : "high");
    presenter->m_Display = std::move(*display);
    presenter->m_Renderer = std::move(*renderer);
    return presenter;
}

void Presenter::Draw(const FrameBuilder& build) {
    const glm::ivec2 viewport = m_Display->DrawableSize();
    m_Frame.Clear();
    m_Frame.camera.viewport = viewport;
    if (build)
        build(m_Frame, *m_Renderer, viewport);
    m_Renderer->SetTarget(m_Display->Framebuffer());
    m_Renderer->Render(m_Frame);
}

Status Presenter::WriteScreenshot(const std::filesystem::path& file) const {
    return WritePng(file, m_Display->ReadPixels());
}

} // namespace hh::app
