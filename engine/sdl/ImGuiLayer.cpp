#include "engine/sdl/ImGuiLayer.h"

#include "base/Log.h"
#include "engine/sdl/SdlWindow.h"

#include <cfloat>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace engine {

ImGuiLayer::~ImGuiLayer() {
    Close();
}

bool ImGuiLayer::Open(const SdlWindow& window, const std::filesystem::path& fontFile, float fontSize,
                      const ImWchar* glyphRanges) {
    m_Context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    m_Font = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontSize, nullptr, glyphRanges);
    if (!m_Font) {
        Log::Error("font: cannot read " + fontFile.string());
        Close();
        return false;
    }
    m_SdlBackend = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
    m_GlBackend = m_SdlBackend && ImGui_ImplOpenGL3_Init("#version 330");
    if (!m_GlBackend) {
        Log::Error("window: Dear ImGui backends cannot start");
        Close();
        return false;
    }
    return true;
}

void ImGuiLayer::Close() {
    if (m_GlBackend) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (m_SdlBackend) {
        ImGui_ImplSDL2_Shutdown();
    }
    if (m_Context) {
        ImGui::DestroyContext(m_Context);
    }
    m_GlBackend = m_SdlBackend = false;
    m_Context = nullptr;
    m_Font = nullptr;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

float ImGuiLayer::MeasureText(const ImFont& font, std::string_view utf8, float size) {
    return font.CalcTextSizeA(size, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
}

} // namespace engine
