// Compiling and linking the renderer's programs.
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {

// Turns GLSL source into a linked program and keeps its projection uniform up to date. build
// passes both stages through compile, which logs the driver's message and gives 0 on failure, then
// links them. A GL context must be current for all of this, the destructor included. use has to
// come before setProjection, because glUniform writes to whichever program is in use.
GLuint compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("shader %s: %s does not compile: %s", name,
        type == GL_VERTEX_SHADER ? "vertex stage" : "fragment stage", message);
    glDeleteShader(shader);
    return 0;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one build logs the errors of both. GL ignores
    // deleting shader 0, so the stage that did compile is freed without a further check.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Slot bindings take effect only when the program is linked, so they must come before
    // glLinkProgram.
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kColor, "a_color");
    glBindAttribLocation(program_, kTexCoord, "a_texCoord");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetProgramInfoLog(program_, sizeof message, nullptr, message);
        log("shader %s does not link: %s", name, message);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    projectionLocation_ = glGetUniformLocation(program_, "u_projection");
    GLint sampler = glGetUniformLocation(program_, "u_texture");
    // The sampler can be set only while its program is in use, and the program stays in use after
    // build returns.
    glUseProgram(program_);
    if (sampler >= 0) glUniform1i(sampler, 0);
    return true;
}

void ShaderProgram::setProjection(const float projection[4], uint32_t version) {
    // Version 0 counts as already set, so the first projection needs another number, and changed
    // values need a new version to be uploaded.
    if (version == projectionVersion_) return;
    projectionVersion_ = version;
    glUniform4fv(projectionLocation_, 1, projection);
}

} // namespace engine
