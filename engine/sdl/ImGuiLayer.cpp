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
    m_FontFile = fontFile;
    m_FontSize = fontSize;
    m_Font = AddFont(*io.Fonts, fontFile, fontSize, glyphRanges);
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
    if (!UploadFontAtlas()) {
        Log::Error("font: cannot rasterise " + fontFile.string());
        Close();
        return false;
    }
    return true;
}

ImFont* ImGuiLayer::AddFont(ImFontAtlas& atlas, const std::filesystem::path& fontFile, float fontSize,
                            const ImWchar* glyphRanges) {
    // Text is drawn at many sizes scaled from this one, so glyphs are sampled between pixels anyway:
    // horizontal oversampling would triple the atlas for no visible gain.
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors;
    return atlas.AddFontFromFileTTF(fontFile.c_str(), fontSize, &config, glyphRanges);
}

// The GL backend uploads the atlas as RGBA when it makes its device objects; that texture is
// swapped for a one-channel one, and the atlas's pixels and the font file it read are let go.
bool ImGuiLayer::UploadFontAtlas() {
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        return false;
    }
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    return m_FontTexture.Upload(*ImGui::GetIO().Fonts);
}

bool ImGuiLayer::HasGlyph(char32_t character) const {
    return m_Font && character <= 0xFFFF && m_Font->FindGlyphNoFallback(static_cast<ImWchar>(character));
}

bool ImGuiLayer::RebuildFont(const ImWchar* glyphRanges) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    m_Font = AddFont(atlas, m_FontFile, m_FontSize, glyphRanges);
    if (!m_Font || !m_FontTexture.Upload(atlas)) {
        Log::Error("font: cannot make the atlas again from " + m_FontFile.string());
        return false;
    }
    return true;
}

void ImGuiLayer::Close() {
    m_FontTexture.Release();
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

void ImGuiLayer::FinishFrame() {
    ImGui::Render();
}

void ImGuiLayer::AddTo(FrameSignature& signature) const {
    const ImDrawData* data = ImGui::GetDrawData();
    signature.Add(data->DisplaySize);
    for (int list = 0; list < data->CmdListsCount; ++list) {
        const ImDrawList& drawList = *data->CmdLists[list];
        signature.AddBytes(drawList.VtxBuffer.Data,
                           static_cast<size_t>(drawList.VtxBuffer.Size) * sizeof(ImDrawVert));
        signature.AddBytes(drawList.IdxBuffer.Data,
                           static_cast<size_t>(drawList.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            signature.Add(command.ClipRect);
            signature.Add(command.TextureId);
            signature.Add(command.VtxOffset);
            signature.Add(command.IdxOffset);
            signature.Add(command.ElemCount);
        }
    }
}

void ImGuiLayer::Render() {
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

float ImGuiLayer::MeasureText(const ImFont& font, std::string_view utf8, float size) {
    return font.CalcTextSizeA(size, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
}

} // namespace engine
