#include "engine/sdl/FrameRenderer.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/UiPainter.h"
#include "engine/sdl/UiRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void FrameRenderer::Draw(int width, int height, ImFont& font) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(m_Background.r, m_Background.g, m_Background.b, m_Background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImDrawList& drawList = *ImGui::GetBackgroundDrawList();
    m_MeshesDrawn = m_Scene.Draw(width, height, m_Textures, drawList, font);
    UiPainter painter(drawList, font);
    UiRenderer::Draw(CollectUiDrawList(), painter, m_Textures);
}

} // namespace engine
