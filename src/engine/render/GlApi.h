#pragma once
/// The GL API: OpenGL 3.3 core through libepoxy natively, OpenGL ES 3.0 (WebGL2) in the browser.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
