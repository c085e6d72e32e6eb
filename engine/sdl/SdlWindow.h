#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// An SDL2 window with an OpenGL 3.3 core context made current on the calling thread.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and a log line) when there is no display or no GL 3.3 context.
    bool Open(const std::string& title, int width, int height);
    bool IsOpen() const { return m_Window != nullptr; }

    SDL_Window* Handle() const { return m_Window; }
    void* GlContext() const { return m_Context; }
    // In pixels, which differ from window units on high-density screens.
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetSwapInterval(int interval);
    void Present();

private:
    void Close();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
};

} // namespace engine
