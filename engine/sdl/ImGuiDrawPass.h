#pragma once

#include "engine/sdl/GlProgram.h"

#include <imgui/imgui.h>

namespace engine {

// Draws Dear ImGui's draw data into the bound framebuffer with our own GL program. It sets the
// state it needs and leaves scissoring off, but reads no GL state back: a query makes the
// caller wait for a driver's GL thread to catch up, as the package's backend does about thirty
// times a frame to save and restore what it changes.
class ImGuiDrawPass {
public:
    ImGuiDrawPass() = default;
    ~ImGuiDrawPass();
    ImGuiDrawPass(const ImGuiDrawPass&) = delete;
    ImGuiDrawPass& operator=(const ImGuiDrawPass&) = delete;

    // Needs the window's GL context current; false (and a log line) when the shader fails.
    bool Init();
    void Draw(const ImDrawData& data) const;

private:
    void Begin(const ImDrawData& data, int width, int height) const;
    void DrawList(const ImDrawList& list, const ImDrawData& data, int height) const;

    GlProgram m_Program;
    int m_Scale = -1;
    int m_Offset = -1;
    unsigned m_VertexArray = 0;
    unsigned m_VertexBuffer = 0;
    unsigned m_IndexBuffer = 0;
};

} // namespace engine
