#pragma once

#include "engine/sdl/AstralGlyphs.h"
#include "engine/sdl/FontAtlasTexture.h"
#include "engine/sdl/FrameSignature.h"

#include <filesystem>
#include <imgui/imgui.h>
#include <memory>
#include <string_view>

union SDL_Event;

namespace engine {

class SdlWindow;

// Dear ImGui on the window: its context, the SDL2 and OpenGL 3 backends, and the one font.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Reads the font into the layer's atlas: from the cache file when it holds this atlas, else
    // rasterised and kept there (no cache with an empty path). The characters beyond the basic plane
    // are the astral set's, which must outlive the layer. Needs no window, so it may run on another
    // thread while the window opens. False (and a log line) when the font cannot be read.
    bool LoadFont(const std::filesystem::path& fontFile, float fontSize, const ImWchar* glyphRanges,
                  AstralGlyphs& astral, const std::filesystem::path& cacheFile = {});
    // Starts Dear ImGui on the window with the loaded font; false (and a log line) when it cannot.
    bool Open(const SdlWindow& window);
    bool IsOpen() const { return m_Context != nullptr; }

    void ProcessEvent(const SDL_Event& event);
    void BeginFrame();
    // Closes the frame's draw lists, which DrawData then holds until the next frame begins.
    void FinishFrame();
    const ImDrawData& DrawData() const { return *ImGui::GetDrawData(); }
    void AddTo(FrameSignature& signature) const;
    ImFont* Font() const { return m_Font; }
    // Whether the atlas holds the character's own glyph (not the fallback box).
    bool HasGlyph(char32_t character) const;
    // Makes the atlas again with these glyphs and the astral set's, between frames; false (and a
    // log line) when the font cannot be read or rasterised again.
    bool RebuildFont(const ImWchar* glyphRanges);
    // The width of the text in the font at the pixel size, as layouts measure it.
    float MeasureText(std::string_view utf8, float size) const;
    const AstralGlyphs& Astral() const { return *m_Astral; }

private:
    ImFont* LoadOrBuildAtlas(ImFontAtlas& atlas, const ImWchar* glyphRanges,
                             const std::filesystem::path& cacheFile);
    // Adds the font with its ranges and the astral glyphs to the atlas and builds it.
    ImFont* BuildAtlas(ImFontAtlas& atlas, const ImWchar* glyphRanges);
    bool UploadFontAtlas();
    void Close();

    std::filesystem::path m_FontFile;
    float m_FontSize = 0;
    // Made before the context, which shares it.
    std::unique_ptr<ImFontAtlas> m_Atlas;
    ImGuiContext* m_Context = nullptr;
    ImFont* m_Font = nullptr;
    AstralGlyphs* m_Astral = nullptr;
    FontAtlasTexture m_FontTexture;
    bool m_SdlBackend = false;
    bool m_GlBackend = false;
};

} // namespace engine
