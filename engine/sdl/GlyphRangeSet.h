#pragma once

#include <imgui/imgui.h>
#include <string_view>

namespace engine {

// The characters a font atlas must hold: printable ASCII always, plus every character of the texts added.
class GlyphRangeSet {
public:
    GlyphRangeSet();

    void AddText(std::string_view utf8);
    // Zero-terminated pairs for ImFontAtlas; valid while the set lives and gets no more text.
    const ImWchar* Build();

private:
    ImFontGlyphRangesBuilder m_Builder;
    ImVector<ImWchar> m_Ranges;
};

} // namespace engine
