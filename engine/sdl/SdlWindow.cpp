#include "engine/sdl/SdlWindow.h"

#include "base/Log.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/StderrSieve.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace engine {

namespace {

bool RendersInSoftware() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos ||
           name.find("Software Rasterizer") != std::string_view::npos;
}

// Mesa's GL thread takes the driver's work off the thread that calls GL: with llvmpipe that is
// all vertex shading and triangle setup. Other drivers ignore the variable, and an operator's
// own value (mesa_glthread=false turns it off) stands. True when this process set it.
bool AskForGlThread() {
    static const bool asked = !std::getenv("mesa_glthread") && setenv("mesa_glthread", "true", 0) == 0;
    return asked;
}

} // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const std::string& title, int width, int height, int samples) {
    // Mesa notes on the standard error that a variable overrode its default; set by us, the
    // note is ours to keep from the player.
    std::optional<StderrSieve> sieve;
    if (AskForGlThread()) {
        sieve.emplace("ATTENTION: default value of option mesa_glthread overridden by environment.");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: no display: ") + SDL_GetError());
        return false;
    }
    // The plain window first, multisampled only on a hardware renderer: a software one (llvmpipe,
    // softpipe) would shade every sample on the processor, several times a frame's cost, and
    // making a multisampled context there alone takes about 150 ms of the launch.
    std::string failure = Create(title, width, height, 0);
    if (failure.empty() && samples > 1) {
        if (RendersInSoftware()) {
            Log::Info("window: without multisampling on a software renderer");
        } else {
            DestroyWindow();
            failure = Create(title, width, height, samples);
            if (!failure.empty()) {
                Log::Info("window: without multisampling, refused: " + failure);
                failure = Create(title, width, height, 0);
            }
        }
    }
    if (!failure.empty()) {
        Log::Error("window: " + failure);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

std::string SdlWindow::Create(const std::string& title, int width, int height, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window) {
        return std::string("cannot create: ") + SDL_GetError();
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context || SDL_GL_MakeCurrent(m_Window, m_Context) != 0) {
        std::string failure = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        DestroyWindow();
        return failure;
    }
    m_Samples = 0;
    if (samples > 1) {
        int got = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
        m_Samples = got;
        glEnable(GL_MULTISAMPLE);
    }
    return {};
}

void SdlWindow::Close() {
    if (m_Window) {
        DestroyWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlWindow::DestroyWindow() {
    if (m_Context) {
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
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

bool SdlWindow::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(m_Window);
}

} // namespace engine
