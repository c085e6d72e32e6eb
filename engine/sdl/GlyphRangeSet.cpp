#include "engine/sdl/GlyphRangeSet.h"

namespace engine {

GlyphRangeSet::GlyphRangeSet() {
    // Printable ASCII, whatever the texts hold: account names and passwords are typed in it.
    static const ImWchar always[] = {0x0020, 0x007E, 0};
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
