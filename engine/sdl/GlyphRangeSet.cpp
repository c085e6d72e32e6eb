#include "engine/sdl/GlyphRangeSet.h"

#include "base/Utf8.h"
#include "engine/sdl/AstralGlyphs.h"

namespace engine {

namespace {

constexpr char32_t kLastBasicPlane = 0xFFFF;

} // namespace

GlyphRangeSet::GlyphRangeSet() {
    // Printable ASCII, whatever the texts hold: account names and passwords are typed in it.
    static const ImWchar always[] = {0x0020, 0x007E, 0};
    m_Builder.AddRanges(always);
    // What a player most likely types in a role name; rarer characters join as they appear.
    ImFontAtlas ranges;
    m_Builder.AddRanges(ranges.GetGlyphRangesChineseSimplifiedCommon());
}

void GlyphRangeSet::AddText(std::string_view utf8) {
    for (char32_t character : Utf8::DecodeLenient(utf8))
        AddCharacter(character);
}

bool GlyphRangeSet::AddCharacter(char32_t character) {
    if (character < 0x20 || character > kLastBasicPlane || AstralGlyphs::IsPrivateUse(character) ||
        m_Builder.GetBit(character))
        return false;
    m_Builder.AddChar(static_cast<ImWchar>(character));
    return true;
}

const ImWchar* GlyphRangeSet::Build() {
    m_Ranges.clear();
    m_Builder.BuildRanges(&m_Ranges);
    return m_Ranges.Data;
}

} // namespace engine
