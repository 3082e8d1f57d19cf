/*
 * Counts the fragment shader runs a draw callback causes by wrapping it in a GL query.
 */
#include "render/ShaderLanes.h"

#include <epoxy/gl.h>

namespace hh::bench {

std::optional<uint64_t> FragmentInvocations(const std::function<void()>& draw) {
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
        return std::nullopt;
    GLuint query = 0;
    glGenQueries(1, &query);
    // Only one query per target may be active, so draw must not begin its own.
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    draw();
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 invocations = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &invocations);
    glDeleteQueries(1, &query);
    return invocations;
}

} // namespace hh::bench
