#pragma once

#include <imgui/imgui.h>
#include <string_view>

namespace engine {

// The characters a font atlas must hold: printable ASCII, the common simplified Chinese set (2500
// ideographs with the CJK punctuation, kana and full-width forms), every character of the texts
// added, and any character added later as it appears. Characters beyond the basic plane are left
// out, since the atlas's character type holds 16 bits (AstralGlyphs draws those), and so is the
// private use area, whose codes stand in for them.
class GlyphRangeSet {
public:
    GlyphRangeSet();

    void AddText(std::string_view utf8);
    // True when the character was not in the set yet.
    bool AddCharacter(char32_t character);
    // Zero-terminated pairs for ImFontAtlas; valid while the set lives and gets no more text.
    const ImWchar* Build();

private:
    ImFontGlyphRangesBuilder m_Builder;
    ImVector<ImWchar> m_Ranges;
};

} // namespace engine
