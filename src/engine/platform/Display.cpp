/*
 * Opens an OpenGL context in a window or offscreen, and gives the renderer one interface for size,
 * framebuffer, input, presenting and reading back. Display::Create runs one of the Open functions,
 * each of which ends in FinishContext, where the driver is checked and the offscreen framebuffer
 * is made. Whether m_Offscreen is set then decides how the size, Present and ReadPixels calls
 * behave. A half-opened display can be torn down at any stage, because CloseSdl releases only what
 * was actually created.
 */
#include "engine/platform/Display.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <fmt/format.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/DriverModulePin.h"
#if !defined(__EMSCRIPTEN__)
#include "engine/platform/EglSurfaceless.h"
#endif
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/GlFramebuffer.h"
#include "engine/platform/SdlInput.h"

namespace hh {
namespace {

// SDL reads these attributes when it creates a window and its context, so this must run before
// SDL_CreateWindow. A count of 1 asks for no multisample buffer at all, while 4 asks for one
// buffer with 4 samples.
void RequestCoreProfile(int samples) {
#if defined(__EMSCRIPTEN__)
    // OpenGL ES 3.0 is WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

#if defined(__EMSCRIPTEN__)
// The browser names its GL "WebKit WebGL"; the driver underneath (a GPU, or SwiftShader on the CPU) is told only
// through this extension, where the browser offers it.
EM_JS(char*, WebGlRendererName, (), {
    var gl = GLctx;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    return allocateUTF8(String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)));
});

std::string GlString(GLenum name) {
    if (name == GL_RENDERER) {
        char* text = WebGlRendererName();
        std::string renderer = text;
        // allocateUTF8 takes the text from the C heap, so it is copied and then freed here.
        std::free(text);
        return renderer;
    }
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}
#else
const char* GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null on an error, such as having no current context.
    return text ? text : "?";
}
#endif

} // namespace

Result<std::unique_ptr<Display>> Display::Create(const DisplayConfig& config) {
    std::unique_ptr<Display> display(new Display());
    display->m_Mode = config.mode;
    if (config.mode == DisplayMode::Windowed) {
        Status opened = display->OpenWindow(config);
        // Returning drops the display, and its destructor releases whatever was opened before the
        // failure.
        if (!opened)
            return Error{opened.ErrorMessage()};
    } else {
#if defined(__EMSCRIPTEN__)
        return Error{"no offscreen context in the browser: it draws into the page's canvas"};
#else
        std::string failures;
        bool open = false;
        // Auto passes both this test and the next, so EGL is tried only once SDL has failed.
        // Naming one backend skips the other.
        if (config.offscreen != OffscreenBackend::EglSurfaceless) {
            Status sdl = display->OpenSdlOffscreen(config);
            open = sdl.Ok();
            if (!open) {
                failures = "SDL offscreen: " + sdl.ErrorMessage();
                // Removes what SDL had opened before EGL is tried, so that no leftover window or
                // context remains.
                display->CloseSdl();
            }
        }
        if (!open && config.offscreen != OffscreenBackend::Sdl) {
            Status egl = display->OpenEglSurfaceless(config);
            open = egl.Ok();
            if (!open) {
                // When both fail the message carries both reasons, as in "SDL offscreen: ...; EGL
                // surfaceless: ...".
                failures += (failures.empty() ? "" : "; ") + std::string("EGL surfaceless: ") + egl.ErrorMessage();
                display->m_Offscreen.reset();
                display->m_Egl.reset();
            }
        }
        if (!open)
            return Error{"no offscreen OpenGL 3.3 core context (" + failures + ")"};
#endif
    }
    Log::Info("display: {} {}x{}, {}", display->m_Backend, display->DrawableSize().x, display->DrawableSize().y,
              display->m_GlDescription);
    return display;
}

Display::~Display() {
    // The framebuffer belongs to the context, so it goes before the EGL or SDL context that holds
    // it.
    m_Offscreen.reset();
#if !defined(__EMSCRIPTEN__)
    m_Egl.reset();
#endif
    CloseSdl();
}

// Releases in reverse order of creation: GL objects, input, context, window, video. Pointers and
// flags are cleared on the way, so calling it again, as the destructor does after a failed SDL
// attempt, does nothing.
void Display::CloseSdl() {
    m_Offscreen.reset();
    m_Input.reset();
    if (m_SdlContext) {
        SDL_GL_DeleteContext(m_SdlContext);
        m_SdlContext = nullptr;
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
    }
    if (m_SdlVideo) {
        // SDL counts the users of each subsystem, so the flags must match those given to
        // SDL_InitSubSystem: windowed mode also started the game controllers.
        SDL_QuitSubSystem(m_Mode == DisplayMode::Windowed ? SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER : SDL_INIT_VIDEO);
        m_SdlVideo = false;
    }
}

Status Display::OpenWindow(const DisplayConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return Error{fmt::format("no display: SDL cannot open a video device ({})", SDL_GetError())};
    // Set right after the start succeeds, so that the error returns below still lead to the
    // subsystem being shut down.
    m_SdlVideo = true;
    // With no display SDL falls back to drivers that show nothing; a window nobody sees is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy" || name.empty())
        return Error{"no display: SDL found no X11, Wayland or KMSDRM display to open a window on"};
    Status created = CreateWindowAndContext(config, config.samples);
    if (!created)
        return created;
    // The renderer's name can be read only from a live context, so the first window has to be made
    // before this is known. With 4 samples asked for, multisampleOnSoftware false and llvmpipe as
    // the driver, the window is made again with 1.
    if (config.samples > 1 && !config.multisampleOnSoftware && IsSoftwareRasteriser()) {
        // Still hidden, so the player never sees the first window come and go.
        SDL_GL_DeleteContext(m_SdlContext);
        SDL_DestroyWindow(m_Window);
        // Cleared before the second try: if that fails, CloseSdl must not delete the old handles
        // again.
        m_SdlContext = nullptr;
        m_Window = nullptr;
        created = CreateWindowAndContext(config, 1);
        if (!created)
            return created;
    }
    SDL_ShowWindow(m_Window);
    m_Backend = "SDL window";
#if defined(__EMSCRIPTEN__)
    // The browser paces every frame itself (requestAnimationFrame); there is no swap interval to set.
    m_Vsync = true;
#else
    if (config.vsync)
        m_Vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0; // adaptive, then plain
    else
        SDL_GL_SetSwapInterval(0);
    // Also reached when vsync was not asked for. A cap of 0 makes no limiter, and Present then
    // returns straight after the swap.
    if (!m_Vsync && config.frameCap > 0.0)
        m_Limiter = std::make_unique<FrameLimiter>(config.frameCap);
    if (config.vsync && !m_Vsync)
        Log::Info("display: no vsync, capping at {} frames per second", config.frameCap);
#endif
    m_Input = std::make_unique<SdlInput>();
    return FinishContext(config);
}

Status Display::CreateWindowAndContext(const DisplayConfig& config, int samples) {
    // Created hidden; OpenWindow shows the window once the sample count is settled.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    RequestCoreProfile(samples);
    m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.size.x,
                                config.size.y, flags);
    if (!m_Window && samples > 1) {
        RequestCoreProfile(1); // some drivers offer no multisampled visual
        m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.size.x, config.size.y, flags);
    }
    if (!m_Window)
        return Error{fmt::format("no OpenGL 3.3 core window: SDL: {}", SDL_GetError())};
    m_SdlContext = SDL_GL_CreateContext(m_Window);
    if (!m_SdlContext)
        return Error{fmt::format("no OpenGL 3.3 core context: SDL: {}", SDL_GetError())};
    return {};
}

Status Display::OpenSdlOffscreen(const DisplayConfig& config) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Reset whether or not the start worked, so the choice of driver does not carry over to a
    // later SDL start in this process.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed)
        return Error{fmt::format("the video driver did not start ({})", SDL_GetError())};
    m_SdlVideo = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // If video was already running, SDL_InitSubSystem succeeds and keeps the driver in use, so the
    // hint had no effect and the name must be checked.
    if (!driver || std::string(driver) != "offscreen")
        return Error{fmt::format("video already runs on the '{}' driver", driver ? driver : "?")};
    // The window's own surface needs no samples: drawing goes into the GlFramebuffer that
    // FinishContext makes, which has its own count.
    RequestCoreProfile(1);
    m_Window = SDL_CreateWindow("", 0, 0, config.size.x, config.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_Window)
        return Error{fmt::format("no OpenGL surface ({})", SDL_GetError())};
    m_SdlContext = SDL_GL_CreateContext(m_Window);
    if (!m_SdlContext)
        return Error{fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError())};
    m_Backend = "SDL offscreen";
    return FinishContext(config);
}

#if !defined(__EMSCRIPTEN__)
Status Display::OpenEglSurfaceless(const DisplayConfig& config) {
    Result<std::unique_ptr<EglSurfaceless>> egl = EglSurfaceless::Create();
    if (!egl)
        return Error{egl.ErrorMessage()};
    // Stored before FinishContext, which makes GL calls that need this context.
    m_Egl = std::move(*egl);
    m_Backend = "EGL surfaceless";
    return FinishContext(config);
}
#endif

// The shared last step of all three ways to open a display; it needs the new context to be
// current.
Status Display::FinishContext(const DisplayConfig& config) {
    PinDriverModulesForLeakReports();
    m_GlDescription = fmt::format("OpenGL {} on {}", GlString(GL_VERSION), GlString(GL_RENDERER));
#if !defined(__EMSCRIPTEN__) // a WebGL2 context is all the browser build needs, and SDL made one
    int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor: 3.3 reads as 33, and 3.1 as 31,
    // which is refused and printed as "3.1".
    if (version < 33)
        return Error{fmt::format("OpenGL 3.3 core is needed, the driver gives {}.{} ({})", version / 10, version % 10,
                                 m_GlDescription)};
#endif
    if (m_Mode == DisplayMode::Offscreen) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        int wanted = !config.multisampleOnSoftware && IsSoftwareRasteriser() ? 1 : config.samples;
        // Asking for 8 samples where the driver allows 4 gives 4, and asking for 0 gives 1. The
        // inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order.
        int samples = std::clamp(wanted, 1, std::max(maxSamples, 1));
        m_Offscreen = std::make_unique<GlFramebuffer>(config.size, samples);
        // A driver may refuse the multisampled framebuffer even within its stated limit, so a
        // plain one is tried before giving up.
        if (!m_Offscreen->Complete())
            m_Offscreen = std::make_unique<GlFramebuffer>(config.size, 1);
        if (!m_Offscreen->Complete())
            return Error{fmt::format("the driver rejects a {}x{} RGBA8 framebuffer", config.size.x, config.size.y)};
    }
    return {};
}

bool Display::IsSoftwareRasteriser() const {
    std::string renderer = GlString(GL_RENDERER);
    // Matches part of the name, since drivers add details around it. The answer needs a current
    // context.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

glm::ivec2 Display::DrawableSize() const {
    if (m_Offscreen)
        return m_Offscreen->Size();
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(m_Window, &size.x, &size.y);
    return size;
}

glm::ivec2 Display::WindowSize() const {
    if (m_Offscreen)
        return m_Offscreen->Size();
    glm::ivec2 size{0};
    SDL_GetWindowSize(m_Window, &size.x, &size.y);
    return size;
}

// 0 is the window's own framebuffer. Renderers should bind this value rather than assume 0, which
// would miss the offscreen target.
GLuint Display::Framebuffer() const { return m_Offscreen ? m_Offscreen->Handle() : 0; }

void Display::PollEvents(std::vector<InputEvent>& out) {
    // Only OpenWindow makes an input object, so offscreen the list is left untouched.
    if (!m_Input)
        return;
    glm::ivec2 window = WindowSize(), drawable = DrawableSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            window = WindowSize(); // a resize changes how later events map to pixels
            drawable = DrawableSize();
        }
        m_Input->Translate(event, window, drawable, out);
    }
}

void Display::Present() {
    if (m_Offscreen) {
        // There is no window to swap, but the queued commands are still sent to the driver.
        glFlush();
        return;
    }
    SDL_GL_SwapWindow(m_Window);
    // Waits after the swap, so a finished frame is shown before the pause.
    if (m_Limiter)
        m_Limiter->Wait();
}

PixelImage Display::ReadPixels() const {
    if (m_Offscreen)
        return m_Offscreen->Read();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The new frame is in the back buffer until the swap, after which its contents are undefined.
    // The read framebuffer stays bound to 0 afterwards.
    glReadBuffer(GL_BACK);
    return ReadBoundFramebuffer(DrawableSize());
}

} // namespace hh
