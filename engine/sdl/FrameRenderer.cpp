#include "engine/sdl/FrameRenderer.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/UiPainter.h"
#include "engine/sdl/UiRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

bool FrameRenderer::Init() {
    return true;
}

void FrameRenderer::Draw(int width, int height, ImFont& font) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(m_Background.r, m_Background.g, m_Background.b, m_Background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawUi(font);
}

void FrameRenderer::DrawUi(ImFont& font) {
    UiPainter painter(*ImGui::GetBackgroundDrawList(), font);
    UiRenderer::Draw(CollectUiDrawList(), painter, m_Textures);
}

} // namespace engine
