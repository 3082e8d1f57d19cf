#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Result.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/GlApi.h"
#include "engine/render/PixelImage.h"

struct SDL_Window;

namespace hh {

class EglSurfaceless;
class FrameLimiter;
class GlFramebuffer;
class SdlInput;

enum class DisplayMode {
    Windowed,  ///< An SDL window with input.
    Offscreen, ///< The same rendering with no display: screenshots, render tests.
};

/// Which way an offscreen display gets its context; Auto tries SDL's offscreen driver, then EGL surfaceless.
enum class OffscreenBackend { Auto, Sdl, EglSurfaceless };

struct DisplayConfig {
    DisplayMode mode = DisplayMode::Windowed;
    std::string title = "Game";
    glm::ivec2 size{1280, 720};  ///< Window size (windowed) or drawable size (offscreen).
    bool vsync = true;
    double frameCap = 60.0;       ///< Used when vsync is off or unavailable; 0 runs unpaced.
    int samples = 4;              ///< Multisampling; 1 turns it off.
    /// False drops multisampling when the driver rasterises on the CPU, where every sample costs about
    /// one more screenful of work.
    bool multisampleOnSoftware = true;
    OffscreenBackend offscreen = OffscreenBackend::Auto;
};

/// A window or offscreen surface with a current OpenGL 3.3 core context, and the window's input.
class Display {
public:
    /// Opens the display and makes its context current. Fails with one message naming what is missing.
    static Result<std::unique_ptr<Display>> Create(const DisplayConfig& config);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    DisplayMode Mode() const { return m_Mode; }
    /// "SDL window", "SDL offscreen" or "EGL surfaceless".
    const std::string& Backend() const { return m_Backend; }
    /// The GL_VERSION and GL_RENDERER strings.
    const std::string& GlDescription() const { return m_GlDescription; }

    /// Size in pixels of what is drawn into; differs from WindowSize on high-DPI screens.
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    /// The framebuffer to render into.
    GLuint Framebuffer() const;
    bool HasVsync() const { return m_Vsync; }
    /// Whether the context's driver rasterises on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
    bool IsSoftwareRasteriser() const;

    /// Appends the input since the last call; always empty offscreen.
    void PollEvents(std::vector<InputEvent>& out);
    /// Shows the frame (swap, paced by vsync or the frame cap); offscreen it just flushes.
    void Present();
    /// The current frame's pixels, top row first. Call after rendering and before Present.
    PixelImage ReadPixels() const;

private:
    Display() = default;
    Status OpenWindow(const DisplayConfig& config);
    Status CreateWindowAndContext(const DisplayConfig& config, int samples);
    Status OpenSdlOffscreen(const DisplayConfig& config);
#if !defined(__EMSCRIPTEN__)
    Status OpenEglSurfaceless(const DisplayConfig& config);
#endif
    Status FinishContext(const DisplayConfig& config);
    void CloseSdl();

    DisplayMode m_Mode = DisplayMode::Windowed;
    std::string m_Backend;
    std::string m_GlDescription;
    SDL_Window* m_Window = nullptr;
    void* m_SdlContext = nullptr;
    bool m_SdlVideo = false;
    bool m_Vsync = false;
#if !defined(__EMSCRIPTEN__) // the browser has only its canvas
    std::unique_ptr<EglSurfaceless> m_Egl;
#endif
    std::unique_ptr<GlFramebuffer> m_Offscreen;
    std::unique_ptr<FrameLimiter> m_Limiter;
    std::unique_ptr<SdlInput> m_Input;
};

} // namespace hh
