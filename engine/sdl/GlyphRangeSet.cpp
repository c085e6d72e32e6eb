#include "engine/sdl/GlyphRangeSet.h"

namespace engine {

GlyphRangeSet::GlyphRangeSet() {
    // Latin-1, and the punctuation the Chinese texts use: ideographic comma and stops, brackets, full-width
    // forms.
    static const ImWchar always[] = {0x0020, 0x00FF, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};
    m_Builder.AddRanges(always);
}

void GlyphRangeSet::AddText(std::string_view utf8) {
    m_Builder.AddText(utf8.data(), utf8.data() + utf8.size());
}

const ImWchar* GlyphRangeSet::Build() {
    m_Ranges.clear();
    m_Builder.BuildRanges(&m_Ranges);
    return m_Ranges.Data;
}

} // namespace engine
