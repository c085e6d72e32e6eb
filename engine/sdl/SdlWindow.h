#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// An SDL2 window with an OpenGL 3.3 core context made current on the calling thread, multisampled
// when the display offers it and the renderer is not a software one.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and a log line) when there is no display or no GL 3.3 context. Asks for the given
    // samples per pixel first and opens without multisampling when that is refused.
    bool Open(const std::string& title, int width, int height, int samples = 0);
    bool IsOpen() const { return m_Window != nullptr; }

    SDL_Window* Handle() const { return m_Window; }
    void* GlContext() const { return m_Context; }
    // In pixels, which differ from window units on high-density screens.
    int DrawableWidth() const;
    int DrawableHeight() const;
    // The samples per pixel the window got; 0 without multisampling.
    int Samples() const { return m_Samples; }
    // False when the driver refuses the interval.
    bool SetSwapInterval(int interval);
    void Present();

private:
    // What failed, or empty when the window and its context are made.
    std::string Create(const std::string& title, int width, int height, int samples);
    void Close();
    void DestroyWindow();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    int m_Samples = 0;
};

} // namespace engine
