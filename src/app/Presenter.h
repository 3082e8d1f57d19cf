#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "app/GraphicsQuality.h"
#include "engine/core/Result.h"
#include "engine/platform/Display.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderFrame.h"

namespace hh::app {

/// The fraction of the window's width and height fast quality draws the world at before stretching it over the
/// window (the UI stays at full resolution). Full: on llvmpipe the bilinear stretch costs more than a screenful of
/// shading, so 0.7 saved nothing over a whole frame and only blurred it.
inline constexpr float kFastSceneScale = 1.0f;

/// The seeing half of a run: a window (or offscreen surface), its GL renderer and the frame it draws. Headless runs
/// have none.
class Presenter {
public:
    /// Fills the frame for the current drawable size.
    using FrameBuilder = std::function<void(RenderFrame& frame, Renderer& renderer, glm::ivec2 viewport)>;

    /// `fastSceneScale` (0, 1] applies when the quality comes to Fast.
    static Result<std::unique_ptr<Presenter>> Create(DisplayMode mode, glm::ivec2 size, GraphicsQuality quality,
                                                     float fastSceneScale = kFastSceneScale);

    Renderer& GetRenderer() { return *m_Renderer; }
    const Display& GetDisplay() const { return *m_Display; }
    glm::ivec2 DrawableSize() const { return m_Display->DrawableSize(); }
    /// High or Fast: what Auto came to on this display.
    GraphicsQuality Quality() const { return m_Quality; }

    void PollEvents(std::vector<InputEvent>& out) { m_Display->PollEvents(out); }
    /// Builds and draws one frame.
    void Draw(const FrameBuilder& build);
    void Present() { m_Display->Present(); }
    /// Writes what was drawn last as a PNG.
    Status WriteScreenshot(const std::filesystem::path& file) const;

private:
    Presenter() = default;

    std::unique_ptr<Display> m_Display;
    std::unique_ptr<GlRenderer> m_Renderer;
    RenderFrame m_Frame;
    GraphicsQuality m_Quality = GraphicsQuality::High;
};

} // namespace hh::app
