#pragma once

#include "engine/math/Color.h"
#include "engine/sdl/TextureRegistry.h"

#include <imgui/imgui.h>

namespace engine {

// Draws one frame of the engine's state into the window's back buffer.
class FrameRenderer {
public:
    // Needs the window's GL context current; false (and a log line) when a shader fails.
    bool Init();

    TextureRegistry& Textures() { return m_Textures; }
    // What shows where no camera draws.
    void SetBackground(Color color) { m_Background = color; }

    // The ImGui frame must have begun: the UI goes into its background draw list.
    void Draw(int width, int height, ImFont& font);

private:
    void DrawUi(ImFont& font);

    TextureRegistry m_Textures;
    Color m_Background = Color::Black();
};

} // namespace engine
