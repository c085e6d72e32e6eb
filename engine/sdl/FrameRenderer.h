#pragma once

#include "engine/math/Color.h"
#include "engine/sdl/ImGuiDrawPass.h"
#include "engine/sdl/ScenePass.h"
#include "engine/sdl/TextureRegistry.h"

#include <imgui/imgui.h>

namespace engine {

class AstralGlyphs;

// Draws one frame of the engine's state into the window's back buffer: the cameras' views of
// the scene, then the canvases over them. Prepared first, so that a frame that shows just what
// the last one did can be left undrawn.
class FrameRenderer {
public:
    // Needs the window's GL context current; false (and a log line) when a shader fails.
    bool Init() { return m_Scene.Init() && m_Ui.Init(); }

    TextureRegistry& Textures() { return m_Textures; }
    ScenePass& Scene() { return m_Scene; }
    // What shows where no camera draws.
    void SetBackground(Color color) { m_Background = color; }
    // Meshes drawn in the last frame drawn, over all cameras.
    int MeshesDrawn() const { return m_MeshesDrawn; }

    // The ImGui frame must have begun: labels and UI go into its background draw list.
    void Prepare(int width, int height, ImFont& font, const AstralGlyphs& astral);
    void AddTo(FrameSignature& signature) const;
    // Clears and draws the scene of the prepared frame, then the UI from ImGui's finished lists.
    void Render(const ImDrawData& ui);

private:
    TextureRegistry m_Textures;
    ScenePass m_Scene;
    ImGuiDrawPass m_Ui;
    Color m_Background = Color::Black();
    int m_MeshesDrawn = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine
