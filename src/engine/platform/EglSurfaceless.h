#pragma once
#include <memory>

#include <epoxy/egl.h>

#include "engine/core/Result.h"

namespace hh {

/// An OpenGL 3.3 core context with no window and no display server, on Mesa's surfaceless EGL platform.
/// Rendering goes into a framebuffer object.
class EglSurfaceless {
public:
    static Result<std::unique_ptr<EglSurfaceless>> Create();
    ~EglSurfaceless();
    EglSurfaceless(const EglSurfaceless&) = delete;
    EglSurfaceless& operator=(const EglSurfaceless&) = delete;

private:
    EglSurfaceless() = default;
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
};

} // namespace hh
