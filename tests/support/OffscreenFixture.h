#pragma once
// Shared by the render tests: an offscreen display with the GL renderer drawing into it.
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/Display.h"
#include "engine/render/GlRenderer.h"

namespace hh::test {

class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1)); }
    void TearDown() override { Close(); }

    /// Opens a display of this size; a machine without an offscreen GL 3.3 context fails here with the reason.
    void Open(glm::ivec2 size, int samples, OffscreenBackend backend = OffscreenBackend::Auto,
              const GlRendererConfig& rendererConfig = {}) {
        Close();
        DisplayConfig config;
        config.mode = DisplayMode::Offscreen;
        config.size = size;
        config.samples = samples;
        config.offscreen = backend;
        Result<std::unique_ptr<Display>> display = Display::Create(config);
        ASSERT_TRUE(display.Ok()) << display.ErrorMessage();
        m_Display = std::move(*display);
        Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create(rendererConfig);
        ASSERT_TRUE(renderer.Ok()) << renderer.ErrorMessage();
        m_Renderer = std::move(*renderer);
        m_Renderer->SetTarget(m_Display->Framebuffer());
    }

    void Close() {
        m_Renderer.reset();
        m_Display.reset();
    }

    PixelImage Draw(const RenderFrame& frame) {
        m_Renderer->Render(frame);
        return m_Display->ReadPixels();
    }

    /// Draws an empty frame with this overlay over it.
    PixelImage DrawOverlay(const DrawList2D& list) {
        RenderFrame frame = EmptyFrame();
        frame.overlay = list;
        return Draw(frame);
    }

    /// A frame sized to the display with nothing in it.
    RenderFrame EmptyFrame() const {
        RenderFrame frame;
        frame.camera.viewport = m_Display->DrawableSize();
        return frame;
    }

    std::unique_ptr<Display> m_Display;
    std::unique_ptr<GlRenderer> m_Renderer;
};

} // namespace hh::test
