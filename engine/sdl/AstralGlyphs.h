#pragma once

#include <filesystem>
#include <imgui/imgui.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// The characters beyond the basic plane (emoji, the rarer ideographs of plane 2) for an atlas whose
// character type holds 16 bits. Each one the font has gets a stand-in code of the private use area,
// its glyph rasterised by FreeType into a rectangle of the atlas; text reaches Dear ImGui with the
// stand-ins in place (AtlasText). A character the font lacks, and any private-use character typed,
// shows the fallback box, which also replaces ImGui's '?' for every glyph missing from the font.
class AstralGlyphs {
public:
    // The basic plane's private use area: the stand-ins' codes, ending at the box.
    static constexpr ImWchar kFirstPrivateUse = 0xE000;
    static constexpr ImWchar kBox = 0xF8FF;
    static constexpr bool IsPrivateUse(char32_t c) { return c >= kFirstPrivateUse && c <= kBox; }

    AstralGlyphs() = default;
    ~AstralGlyphs();
    AstralGlyphs(const AstralGlyphs&) = delete;
    AstralGlyphs& operator=(const AstralGlyphs&) = delete;

    // Reads the font at the pixel size the atlas uses; false (and a log line) when it cannot.
    bool Open(const std::filesystem::path& fontFile, float pixelSize);
    // True when the character lies beyond the basic plane, the font has it and it was not added yet:
    // the atlas must be built again to show it.
    bool Add(char32_t character);
    bool HasGlyph(char32_t character) const { return m_Glyphs.contains(character); }
    // Before the atlas is built: reserves the box's and every added glyph's rectangle.
    void Reserve(ImFontAtlas& atlas, ImFont& font);
    // After it is built: paints them, and makes the box the font's fallback glyph.
    void Paint(ImFontAtlas& atlas, ImFont& font) const;
    // The text as the atlas knows it: the text itself when it needs no stand-in, otherwise a copy in
    // the buffer.
    std::string_view AtlasText(std::string_view utf8, std::string& buffer) const;

private:
    struct Glyph {
        ImWchar standIn = kBox;
        int width = 0;
        int height = 0;
        float advance = 0;
        ImVec2 offset;
        std::vector<unsigned char> coverage;
        int rect = -1;
    };

    void Close();

    FT_LibraryRec_* m_Library = nullptr;
    FT_FaceRec_* m_Face = nullptr;
    Glyph m_Box;
    std::map<char32_t, Glyph> m_Glyphs;
    std::set<char32_t> m_Missing;
    ImWchar m_NextStandIn = kBox - 1;
};

} // namespace engine
