#include "engine/sdl/SdlWindow.h"

#include "base/Log.h"

#include <SDL2/SDL.h>

namespace engine {

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: no display: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window) {
        Log::Error(std::string("window: cannot create: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context || SDL_GL_MakeCurrent(m_Window, m_Context) != 0) {
        Log::Error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    return true;
}

void SdlWindow::Close() {
    if (m_Context) {
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int SdlWindow::DrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, nullptr);
    return width;
}

int SdlWindow::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(m_Window, nullptr, &height);
    return height;
}

void SdlWindow::SetSwapInterval(int interval) {
    SDL_GL_SetSwapInterval(interval);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(m_Window);
}

} // namespace engine
