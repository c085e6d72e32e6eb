#pragma once

#include <string>

namespace engine {

// A linked GL shader program from vertex and fragment sources.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (and the compiler's log) when a stage does not compile or the program does not link.
    bool Build(const char* vertexSource, const char* fragmentSource);
    unsigned Id() const { return m_Program; }
    int Uniform(const char* name) const;

private:
    unsigned m_Program = 0;
};

} // namespace engine
