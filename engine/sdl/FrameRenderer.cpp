/*
 * Runs a frame in two steps: Prepare records the size and fills ImGui's background list, and
 * Render draws the scene, then the finished ImGui data. AddTo sits between them and digests the
 * size, background, textures and scene.
 */
#include "engine/sdl/FrameRenderer.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/UiPainter.h"
#include "engine/sdl/UiRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void FrameRenderer::Prepare(int width, int height, ImFont& font, const AstralGlyphs& astral) {
    m_Width = width;
    m_Height = height;
    ImDrawList& drawList = *ImGui::GetBackgroundDrawList();
    // The scene fills the list before the canvases, because ImGui draws a list in the order it was
    // filled.
    m_Scene.Prepare(width, height, m_Textures, drawList, font, astral);
    UiPainter painter(drawList, font, astral);
    UiRenderer::Draw(CollectUiDrawList(), painter, m_Textures);
}

void FrameRenderer::AddTo(FrameSignature& signature) const {
    signature.Add(m_Width);
    signature.Add(m_Height);
    signature.Add(m_Background);
    signature.Add(m_Textures.Revision());
    m_Scene.AddTo(signature);
}

void FrameRenderer::Render(const ImDrawData& ui) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_Width, m_Height);
    glClearColor(m_Background.r, m_Background.g, m_Background.b, m_Background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_MeshesDrawn = m_Scene.Render(m_Width, m_Height, m_Textures);
    m_Ui.Draw(ui);
    glFlush();
}

} // namespace engine
