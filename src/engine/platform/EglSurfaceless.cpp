/*
 * Builds an OpenGL context that needs no window or display server. Creation goes in a fixed order:
 * check the client extension, get and initialise the display, check the display extension, pick a
 * config, create the context, make it current. The half-built object owns each handle as soon as
 * it exists, so an early error return lets the destructor undo the steps already taken.
 */
#include "engine/platform/EglSurfaceless.h"

#include <cstring>
#include <string>

#include <fmt/format.h>

namespace hh {
namespace {

bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    // Padding both strings with spaces matches whole names only; otherwise a name would also be
    // found inside a longer one that starts with it.
    std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

} // namespace

Result<std::unique_ptr<EglSurfaceless>> EglSurfaceless::Create() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return Error{"EGL has no EGL_MESA_platform_surfaceless"};
    std::unique_ptr<EglSurfaceless> egl(new EglSurfaceless());
    egl->m_Display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl->m_Display == EGL_NO_DISPLAY)
        return Error{"EGL surfaceless display unavailable"};
    EGLint major = 0, minor = 0;
    if (!eglInitialize(egl->m_Display, &major, &minor)) {
        // Clearing the handle makes the destructor return at once, so a display that never
        // initialised is not terminated.
        egl->m_Display = EGL_NO_DISPLAY;
        return Error{fmt::format("EGL surfaceless display failed to initialise (error 0x{:x})", eglGetError())};
    }
    if (!HasExtension(eglQueryString(egl->m_Display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
        return Error{"EGL has no EGL_KHR_surfaceless_context"};
    // EGL's default API is OpenGL ES, so this must come before the context is created.
    if (!eglBindAPI(EGL_OPENGL_API))
        return Error{"EGL cannot bind the desktop OpenGL API"};
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the check on count.
    if (!eglChooseConfig(egl->m_Display, configAttributes, &config, 1, &count) || count == 0)
        return Error{"EGL has no OpenGL config"};
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    egl->m_Context = eglCreateContext(egl->m_Display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl->m_Context == EGL_NO_CONTEXT)
        return Error{fmt::format("EGL cannot create an OpenGL 3.3 core context (error 0x{:x})", eglGetError())};
    if (!eglMakeCurrent(egl->m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->m_Context))
        return Error{fmt::format("EGL cannot make the surfaceless context current (error 0x{:x})", eglGetError())};
    return egl;
}

EglSurfaceless::~EglSurfaceless() {
    if (m_Display == EGL_NO_DISPLAY)
        return;
    // A context that is still current is only marked for deletion, so it is released first.
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Context != EGL_NO_CONTEXT)
        eglDestroyContext(m_Display, m_Context);
    eglTerminate(m_Display);
}

} // namespace hh
