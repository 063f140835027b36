// ShaderProgram: one linked GLES2 program of the renderer, with the fixed attribute slots of
// Vertex and the projection uniform that maps points onto the current target.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

class ShaderProgram {
  public:
    enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Logs the compiler's message and returns false when a stage does not build.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(program_); }
    // Sets the projection (scale x, scale y, offset x, offset y) unless it is already set.
    void setProjection(const float projection[4], uint32_t version);

  private:
    GLuint program_ = 0;
    GLint projectionLocation_ = -1;
    uint32_t projectionVersion_ = 0;
};

} // namespace engine
