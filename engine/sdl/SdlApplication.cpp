/*
 * Runs the engine in an SDL window. Each turn of Run pumps events into Dear ImGui and Input, steps
 * the frame loop, then prepares, compares and perhaps renders a frame. A rendered frame stays in
 * the back buffer until the next Draw or Capture swaps it, so m_Drawn tells whether a swap is due
 * and m_Shown which picture was rendered last. Open must succeed before frames are run, since it
 * provides the window, font and renderer that they use.
 */
#include "engine/sdl/SdlApplication.h"

#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Screen.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/TextMetrics.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace engine {

SdlApplication::SdlApplication(SdlApplicationOptions options) : m_Options(std::move(options)) {
    Screen::SetSize(m_Options.width, m_Options.height);
}

// If the window fails to open, the early return still waits for the font thread, because a future
// made by std::async blocks in its destructor; the thread's use of this therefore never outlives
// the call.
bool SdlApplication::Open() {
    // The font is read, or rasterised, while the window and its GL context open.
    std::future<bool> font = std::async(std::launch::async, [this] { return LoadFont(); });
    if (!m_Window.Open(m_Options.title, m_Options.width, m_Options.height, m_Options.samples)) {
        return false;
    }
    m_Vsync = m_Options.vsync && m_Window.SetSwapInterval(1);
    if (!m_Vsync) {
        m_Window.SetSwapInterval(0);
    }
    // Waiting on the font first also ends the other thread's use of m_ImGui before this thread
    // touches it.
    if (!font.get() || !m_ImGui.Open(m_Window)) {
        return false;
    }
    Screen::SetSize(m_Window.DrawableWidth(), m_Window.DrawableHeight());
    SdlInput::UseDesktopClipboard(true);
    TextMetrics::SetMeasure([this](std::string_view utf8, float size) {
        NoteGlyphs(utf8);
        return m_ImGui.MeasureText(utf8, size);
    });
    m_Renderer.Scene().SetSamples(m_Window.Samples());
    return m_Renderer.Init();
}

bool SdlApplication::LoadFont() {
    std::filesystem::path font = m_Options.fontFile.empty() ? FontLocator::Find() : m_Options.fontFile;
    if (font.empty()) {
        return false;
    }
    for (const std::string& text : m_Options.texts) {
        m_Glyphs.AddText(text);
    }
    if (m_Options.gatherTexts) {
        for (const std::string& text : m_Options.gatherTexts()) {
            m_Glyphs.AddText(text);
        }
    }
    return m_ImGui.LoadFont(font, m_Options.fontPixelSize, m_Glyphs.Build(), m_Astral,
                            m_Options.fontCacheFile);
}

// The measuring callback holds this, so it is cleared before the members it uses are destroyed.
SdlApplication::~SdlApplication() {
    SdlInput::UseDesktopClipboard(false);
    TextMetrics::SetMeasure({});
}

void SdlApplication::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        m_ImGui.ProcessEvent(event);
        SdlInput::Feed(event, m_Window.Handle());
        if (event.type == SDL_QUIT) {
            m_QuitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            m_Loop.SetApplicationFocus(true);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            m_Loop.SetApplicationFocus(false);
        } else if (event.type == SDL_WINDOWEVENT) {
            // Uncovered, shown again or resized: what is on screen is no longer the last frame.
            m_Shown.reset();
        }
    }
    Screen::SetSize(m_Window.DrawableWidth(), m_Window.DrawableHeight());
}

void SdlApplication::RunFrame(float delta) {
    PumpEvents();
    m_Loop.Step(delta);
    Draw(false);
}

void SdlApplication::Run(const std::function<bool()>& done) {
    using Clock = FramePacer::Clock;
    FramePacer pacer(m_Options.framesPerSecond);
    auto last = Clock::now();
    pacer.Begin(last);
    while (!m_QuitRequested && !(done && done())) {
        auto now = Clock::now();
        RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_for(pacer.Wait(Clock::now()));
    }
}

Screenshot SdlApplication::Capture() {
    // The forced draw first presents any waiting frame, then renders into the back buffer. That is
    // read before the swap, after which its contents are undefined.
    Draw(true);
    Screenshot shot = Screenshot::Capture(m_Window.DrawableWidth(), m_Window.DrawableHeight());
    PresentDrawn();
    return shot;
}

void SdlApplication::NoteGlyphs(std::string_view utf8) {
    // The astral set is tried only when the range set does not take the character.
    for (char32_t character : Utf8::DecodeLenient(utf8))
        if (!m_ImGui.HasGlyph(character) && (m_Glyphs.AddCharacter(character) || m_Astral.Add(character)))
            m_GlyphsMissing = true;
}

void SdlApplication::Draw(bool force) {
    if (std::exchange(m_GlyphsMissing, false)) {
        m_ImGui.RebuildFont(m_Glyphs.Build());
        force = true;
    }
    m_ImGui.BeginFrame();
    m_Renderer.Prepare(m_Window.DrawableWidth(), m_Window.DrawableHeight(), *m_ImGui.Font(),
                       m_ImGui.Astral());
    m_ImGui.FinishFrame();
    FrameSignature signature;
    m_Renderer.AddTo(signature);
    m_ImGui.AddTo(signature);
    // The frame drawn last is shown only now: a driver that works on a thread of its own (Mesa's
    // GL thread) finished it while this one was stepped and prepared.
    PresentDrawn();
    // An empty m_Shown equals no signature, so a reset forces a render. With an unchanged picture,
    // the first call renders, the second only presents it, and the third neither swaps nor
    // renders.
    if (!force && m_Shown == signature.Value() && !m_Renderer.Scene().HasLaggingTargets()) {
        return;
    }
    m_Renderer.Render(m_ImGui.DrawData());
    m_Shown = signature.Value();
    m_Drawn = true;
    ++m_FramesPresented;
}

void SdlApplication::PresentDrawn() {
    if (std::exchange(m_Drawn, false)) {
        m_Window.Present();
    }
}

} // namespace engine
