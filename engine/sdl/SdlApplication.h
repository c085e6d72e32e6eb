#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/GlyphRangeSet.h"
#include "engine/sdl/ImGuiLayer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlWindow.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SdlApplicationOptions {
    std::string title = "Sealbound";
    int width = 1280;
    int height = 720;
    // Empty: the CJK font found through fontconfig.
    std::filesystem::path fontFile;
    // The size the glyphs are rasterised at; text of other sizes is scaled from it.
    float fontPixelSize = 32.0f;
    // Where the built font atlas is kept between runs; empty: it is built at every Open.
    std::filesystem::path fontCacheFile;
    // Every text the game can show, so that the font holds their characters.
    std::vector<std::string> texts;
    // More of them, gathered on another thread while the window opens.
    std::function<std::vector<std::string>()> gatherTexts;
    // Presents in step with the display where the driver can.
    bool vsync = true;
    // Run waits so that frames come no faster than this; 0 or less: as fast as they can.
    int framesPerSecond = 60;
    // Samples per pixel for anti-aliasing; the window opens without it when it is refused.
    int samples = 4;
};

// The engine in a window: SDL2 events feed Input, the frame loop steps, the scene's cameras and
// the canvases are drawn with OpenGL and Dear ImGui.
class SdlApplication {
public:
    explicit SdlApplication(SdlApplicationOptions options = {});
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // False (and a log line) when the window, the GL context or the font cannot be had.
    bool Open();

    FrameLoop& Loop() { return m_Loop; }
    SceneManager& Scenes() { return m_Loop.Scenes(); }
    FrameRenderer& Renderer() { return m_Renderer; }
    SdlWindow& Window() { return m_Window; }

    // Handles the pending window events, steps the loop by the given seconds, presents the frame
    // drawn by the last call and draws this one, unless it would show just what the window shows
    // already. Presenting a frame late lets the driver draw it while the next one is stepped.
    void RunFrame(float delta);
    // Frames with the measured time until the window closes, Quit is called or the condition holds,
    // no faster than the frame rate: where vsync works it paces the frames, elsewhere (or on a
    // faster display) the loop sleeps out the rest of each frame.
    void Run(const std::function<bool()>& done = {});
    // Whether the driver took the swap interval; it may still not wait (virtual displays).
    bool Vsync() const { return m_Vsync; }
    // Draws the current state again, reads it back and presents it at once.
    Screenshot Capture();
    // Frames drawn since Open; each is presented by the next RunFrame or Capture.
    int FramesPresented() const { return m_FramesPresented; }

    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    // The font's half of Open, which needs no window: on another thread while the window opens.
    bool LoadFont();
    void PumpEvents();
    // Prepares the frame, presents the one drawn before, and draws this one when it differs from
    // the one shown (or always, forced).
    void Draw(bool force);
    void PresentDrawn();
    // Adds the characters the font lacks to the glyph set; the atlas is made again before the
    // next frame is drawn, so a typed or received character shows from then on.
    void NoteGlyphs(std::string_view utf8);

    SdlApplicationOptions m_Options;
    FrameLoop m_Loop;
    SdlWindow m_Window;
    GlyphRangeSet m_Glyphs;
    AstralGlyphs m_Astral;
    ImGuiLayer m_ImGui;
    FrameRenderer m_Renderer;
    bool m_QuitRequested = false;
    bool m_Vsync = false;
    int m_FramesPresented = 0;
    // A frame is drawn into the back buffer and waits for its swap.
    bool m_Drawn = false;
    // What the window shows; none after it was uncovered or resized, so the next frame draws.
    std::optional<uint64_t> m_Shown;
    bool m_GlyphsMissing = false;
};

} // namespace engine
