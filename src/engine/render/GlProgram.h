#pragma once
#include <string>

#include "engine/core/Result.h"
#include "engine/render/GlApi.h"

namespace hh {

/// A linked GLSL program; owns the GL object.
class GlProgram {
public:
    /// Compiles and links; the error names the program and carries the driver's log.
    static Result<GlProgram> Create(const std::string& name, const std::string& vertexSource,
                                    const std::string& fragmentSource);

    GlProgram() = default;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Use() const { glUseProgram(m_Program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }
    /// Ties a sampler uniform to a texture unit and a uniform block to a binding point, once after linking.
    void BindSampler(const char* name, int unit) const;
    void BindBlock(const char* name, GLuint binding) const;

private:
    explicit GlProgram(GLuint program) : m_Program(program) {}
    GLuint m_Program = 0;
};

} // namespace hh
