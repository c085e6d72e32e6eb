/*
 * Turns Dear ImGui's draw lists into scissored, textured triangle draws. Init must succeed once
 * before Draw: it builds the program, looks up the uniforms and records the vertex layout. Draw
 * then sets the shared state in Begin, and DrawList refills the same two buffers for each list in
 * turn. Blending stays on and depth, stencil and culling stay off afterwards, so later passes must
 * set what they need.
 */
#include "engine/sdl/ImGuiDrawPass.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/GlStream.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
}
)";

const char* FragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// ImDrawIdx can be configured as 16 or 32 bits, so the GL type follows its size.
constexpr GLenum IndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

} // namespace

// GL ignores the name 0, so this also works when Init failed before making the buffers.
ImGuiDrawPass::~ImGuiDrawPass() {
    glDeleteBuffers(1, &m_IndexBuffer);
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
}

bool ImGuiDrawPass::Init() {
    if (!m_Program.Build(VertexSource, FragmentSource)) {
        return false;
    }
    m_Scale = m_Program.Uniform("uScale");
    m_Offset = m_Program.Uniform("uOffset");
    glUseProgram(m_Program.Id());
    // The sampler reads texture unit 0, the unit Begin makes active before DrawList binds
    // textures.
    glUniform1i(m_Program.Uniform("uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glGenBuffers(1, &m_IndexBuffer);
    // The vertex array records this binding, so DrawList can fill the index buffer after binding
    // only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four bytes; normalising maps 0 to 255 onto 0.0 to 1.0 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void ImGuiDrawPass::Draw(const ImDrawData& data) const {
    // The viewport and scissor work in framebuffer pixels, while ImGui's coordinates are in
    // display units: 800 units at scale 2 make 1600 pixels. A display without area draws nothing,
    // which also keeps Begin from dividing by zero.
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    Begin(data, width, height);
    for (int list = 0; list < data.CmdListsCount; ++list) {
        DrawList(*data.CmdLists[list], data, height);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void ImGuiDrawPass::Begin(const ImDrawData& data, int width, int height) const {
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is blended by source alpha, but the alpha channel takes the source in full, so
    // coverage adds up correctly in a target with alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(m_Program.Id());
    // The display's rectangle onto clip space, y down.
    const ImVec2 position = data.DisplayPos;
    const ImVec2 size = data.DisplaySize;
    // For an 800 by 600 display at position 0, x = 800 gives 800 * 2 / 800 - 1 = 1 and y = 600
    // gives -2 + 1 = -1, the bottom right corner of clip space.
    glUniform2f(m_Scale, 2.0f / size.x, -2.0f / size.y);
    glUniform2f(m_Offset, -1.0f - 2.0f * position.x / size.x, 1.0f + 2.0f * position.y / size.y);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
}

void ImGuiDrawPass::DrawList(const ImDrawList& list, const ImDrawData& data, int height) const {
    GlStream::Fill(GL_ARRAY_BUFFER, list.VtxBuffer.Data,
                   static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    GlStream::Fill(GL_ELEMENT_ARRAY_BUFFER, list.IdxBuffer.Data,
                   static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback) {
            // None of ours adds callbacks; ImGui's own reset marker needs nothing here either.
            continue;
        }
        const float left = (command.ClipRect.x - origin.x) * scale.x;
        const float top = (command.ClipRect.y - origin.y) * scale.y;
        const float right = (command.ClipRect.z - origin.x) * scale.x;
        const float bottom = (command.ClipRect.w - origin.y) * scale.y;
        // An empty clip rectangle is skipped before glScissor, which rejects negative sizes with
        // an error and would keep the previous rectangle.
        if (right <= left || bottom <= top || command.ElemCount == 0) {
            continue;
        }
        // GL measures the scissor from the bottom edge and ImGui from the top: with a height of
        // 600, a clip bottom of 200 gives y = 400.
        glScissor(static_cast<GLint>(left), static_cast<GLint>(static_cast<float>(height) - bottom),
                  static_cast<GLsizei>(right - left), static_cast<GLsizei>(bottom - top));
        glBindTexture(GL_TEXTURE_2D,
                      static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
        // IdxOffset counts indices, so it is scaled to bytes. VtxOffset is added to each index,
        // which lets 16-bit indices reach beyond the first 65536 vertices.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), IndexType,
                                 reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)),
                                 static_cast<GLint>(command.VtxOffset));
    }
}

} // namespace engine
