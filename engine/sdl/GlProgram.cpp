/*
 * Compiles a vertex and a fragment shader and links them into one program, logging the driver's
 * text when a step fails. A failed link puts the id back to 0, which the destructor takes as
 * nothing to delete.
 */
#include "engine/sdl/GlProgram.h"

#include "base/Log.h"
#include "engine/sdl/Gl.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed character keeps the text terminated even when the driver reports length 0
    // and writes nothing.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        Log::Error("shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (m_Program) {
        glDeleteProgram(m_Program);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both. GL ignores
    // deleting shader 0.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    glLinkProgram(m_Program);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("shader program does not link: " + InfoLog(m_Program, true));
        glDeleteProgram(m_Program);
        m_Program = 0;
        return false;
    }
    return true;
}

// Gives -1 for a name that is not an active uniform; glUniform calls silently ignore that
// location.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_Program, name);
}

} // namespace engine
