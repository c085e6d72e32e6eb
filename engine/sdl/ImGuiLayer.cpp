#include "engine/sdl/ImGuiLayer.h"

#include "base/Log.h"
#include "engine/sdl/FontAtlasCache.h"
#include "engine/sdl/SdlWindow.h"

#include <cfloat>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <utility>

namespace engine {

ImGuiLayer::~ImGuiLayer() {
    Close();
}

bool ImGuiLayer::LoadFont(const std::filesystem::path& fontFile, float fontSize, const ImWchar* glyphRanges,
                          AstralGlyphs& astral, const std::filesystem::path& cacheFile) {
    m_FontFile = fontFile;
    m_FontSize = fontSize;
    m_Astral = &astral;
    m_Atlas = std::make_unique<ImFontAtlas>();
    m_Atlas->Flags = ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors;
    m_Font = astral.Open(fontFile, fontSize) ? LoadOrBuildAtlas(*m_Atlas, glyphRanges, cacheFile) : nullptr;
    if (!m_Font) {
        Log::Error("font: cannot read " + fontFile.string());
        // Runs off the window's thread: nothing of GL or SDL exists yet to close.
        m_Atlas.reset();
        return false;
    }
    return true;
}

bool ImGuiLayer::Open(const SdlWindow& window) {
    m_Context = ImGui::CreateContext(m_Atlas.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    m_SdlBackend = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
    m_GlBackend = m_SdlBackend && ImGui_ImplOpenGL3_Init("#version 330");
    if (!m_GlBackend) {
        Log::Error("window: Dear ImGui backends cannot start");
        Close();
        return false;
    }
    if (!UploadFontAtlas()) {
        Log::Error("font: cannot rasterise " + m_FontFile.string());
        Close();
        return false;
    }
    return true;
}

// The astral set holds only its box at the launch, which the pixel size decides, so the key need not
// name it.
ImFont* ImGuiLayer::LoadOrBuildAtlas(ImFontAtlas& atlas, const ImWchar* glyphRanges,
                                     const std::filesystem::path& cacheFile) {
    if (cacheFile.empty())
        return BuildAtlas(atlas, glyphRanges);
    const FontAtlasCache cache(cacheFile, FontAtlasCache::KeyOf(m_FontFile, m_FontSize, glyphRanges));
    if (ImFont* font = cache.Load(atlas))
        return font;
    ImFont* font = BuildAtlas(atlas, glyphRanges);
    if (font)
        cache.Store(atlas);
    return font;
}

ImFont* ImGuiLayer::BuildAtlas(ImFontAtlas& atlas, const ImWchar* glyphRanges) {
    // Text is drawn at many sizes scaled from this one, so glyphs are sampled between pixels anyway:
    // horizontal oversampling would triple the atlas for no visible gain.
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    ImFont* font = atlas.AddFontFromFileTTF(m_FontFile.c_str(), m_FontSize, &config, glyphRanges);
    if (!font)
        return nullptr;
    m_Astral->Reserve(atlas, *font);
    if (!atlas.Build())
        return nullptr;
    m_Astral->Paint(atlas, *font);
    return font;
}

// The GL backend makes a texture of the atlas it finds when it makes its device objects, as RGBA:
// converting and uploading four bytes a pixel of an atlas that gets a one-channel texture anyway.
// It is shown a one-pixel atlas instead, whose texture is dropped; the atlas's pixels and the font
// file it read are let go once uploaded.
bool ImGuiLayer::UploadFontAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas onePixel;
    onePixel.TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(sizeof(unsigned int)));
    *onePixel.TexPixelsRGBA32 = 0xFFFFFFFF;
    onePixel.TexWidth = onePixel.TexHeight = 1;
    ImFontAtlas* fonts = std::exchange(io.Fonts, &onePixel);
    const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = fonts;
    return made && m_FontTexture.Upload(*fonts);
}

bool ImGuiLayer::HasGlyph(char32_t character) const {
    if (character > 0xFFFF)
        return m_Astral && m_Astral->HasGlyph(character);
    return m_Font && m_Font->FindGlyphNoFallback(static_cast<ImWchar>(character));
}

bool ImGuiLayer::RebuildFont(const ImWchar* glyphRanges) {
    ImFontAtlas& atlas = *m_Atlas;
    atlas.Clear();
    m_Font = BuildAtlas(atlas, glyphRanges);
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
    m_Atlas.reset();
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

float ImGuiLayer::MeasureText(std::string_view utf8, float size) const {
    std::string buffer;
    const std::string_view text = m_Astral->AtlasText(utf8, buffer);
    return m_Font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

} // namespace engine
