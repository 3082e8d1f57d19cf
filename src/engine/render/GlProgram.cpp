/*
 * Compiles a vertex and a fragment shader, links them and hands the program to a move-only owner.
 * A failure at any stage deletes the GL objects made so far and returns the driver's log. Program
 * 0 means "owns nothing", the state a moved-from object is left in.
 */
#include "engine/render/GlProgram.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

namespace hh {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

Result<GLuint> Compile(const std::string& name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        return Error{fmt::format("shader '{}' ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log)};
    }
    return shader;
}

} // namespace

Result<GlProgram> GlProgram::Create(const std::string& name, const std::string& vertexSource,
                                    const std::string& fragmentSource) {
    Result<GLuint> vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    if (!vs)
        return vs.TakeError();
    Result<GLuint> fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        // Shader ids are bare numbers with no owner, so the vertex shader has to be deleted by
        // hand on this path.
        glDeleteShader(*vs);
        return fs.TakeError();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        return Error{fmt::format("shader '{}' (link): {}", name, log.data())};
    }
    return GlProgram(program);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : m_Program(std::exchange(other.m_Program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check a self-move would delete the program it is about to keep.
    if (this != &other) {
        if (m_Program)
            glDeleteProgram(m_Program);
        m_Program = std::exchange(other.m_Program, 0);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (m_Program)
        glDeleteProgram(m_Program);
}

void GlProgram::BindSampler(const char* name, int unit) const {
    // glUniform1i writes to the program in use, so this one is made current and stays so. An
    // unknown name gives location -1, which GL ignores.
    Use();
    glUniform1i(Uniform(name), unit);
}

void GlProgram::BindBlock(const char* name, GLuint binding) const {
    GLuint index = glGetUniformBlockIndex(m_Program, name);
    // A variant whose linked code has no such block is skipped, as the invalid index would raise a
    // GL error.
    if (index != GL_INVALID_INDEX)
        glUniformBlockBinding(m_Program, index, binding);
}

} // namespace hh
