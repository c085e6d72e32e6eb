/*
 * Gives characters above U+FFFF a place in an ImGui atlas with 16-bit codes. After Open, Add
 * rasterises a character into memory under a private-use code; Reserve then asks the atlas for
 * rectangles, the atlas is built, and Paint copies the coverage in. AtlasText swaps the same codes
 * into text before ImGui sees it. A later Add needs that cycle again, because rectangle numbers
 * and painted pixels belong to one build.
 */
#include "engine/sdl/AstralGlyphs.h"

#include "base/Log.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

constexpr char32_t kLastBasicPlane = 0xFFFF;

// Only characters of the private use area (lead bytes EE, EF) and beyond the basic plane (F0 and
// up) change; most texts hold neither.
bool MayNeedStandIns(std::string_view utf8) {
    // Errs towards yes: fullwidth punctuation such as U+FF01 (bytes EF BC 81) passes too, and
    // AtlasText then copies it unchanged.
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xEE; });
}

} // namespace

AstralGlyphs::~AstralGlyphs() {
    Close();
}

void AstralGlyphs::Close() {
    // The face goes before its library, because FT_Done_FreeType also destroys the faces still
    // open in it.
    if (m_Face)
        FT_Done_Face(m_Face);
    if (m_Library)
        FT_Done_FreeType(m_Library);
    m_Face = nullptr;
    m_Library = nullptr;
}

bool AstralGlyphs::Open(const std::filesystem::path& fontFile, float pixelSize) {
    Close();
    // The size the atlas's rasteriser uses: the font's ascender to descender spans the pixel size.
    FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0,
                            static_cast<FT_Long>(std::lround(pixelSize * 64)), 0, 0};
    if (FT_Init_FreeType(&m_Library) != 0 || FT_New_Face(m_Library, fontFile.c_str(), 0, &m_Face) != 0 ||
        FT_Request_Size(m_Face, &size) != 0) {
        Log::Error("font: FreeType cannot read " + fontFile.string());
        Close();
        return false;
    }
    // A hollow box a little narrower than an ideograph, standing on the baseline.
    const int width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.5f)));
    const int height = std::max(4, static_cast<int>(std::lround(pixelSize * 0.7f)));
    const int stroke = std::max(1, static_cast<int>(std::lround(pixelSize / 16)));
    // At a pixel size of 20 the box is 10 wide and 14 high with a stroke of 1; its offset is (2,
    // -14) and its advance 10 + 2 * 2 = 14.
    m_Box.width = width;
    m_Box.height = height;
    m_Box.offset = {std::round(pixelSize * 0.1f), static_cast<float>(-height)};
    m_Box.advance = static_cast<float>(width) + 2 * m_Box.offset.x;
    m_Box.coverage.assign(static_cast<size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < stroke || y < stroke || x >= width - stroke || y >= height - stroke)
                m_Box.coverage[static_cast<size_t>(y * width + x)] = 255;
    return true;
}

bool AstralGlyphs::Add(char32_t character) {
    if (!m_Face || character <= kLastBasicPlane || m_Glyphs.contains(character) ||
        m_Missing.contains(character))
        return false;
    const FT_UInt index = FT_Get_Char_Index(m_Face, character);
    // Colour bitmaps (emoji fonts) have no coverage channel to copy: those show the box.
    if (index == 0 || m_NextStandIn < kFirstPrivateUse || FT_Load_Glyph(m_Face, index, FT_LOAD_RENDER) != 0 ||
        m_Face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Remembered so that the next request for it returns early instead of asking FreeType
        // again.
        m_Missing.insert(character);
        return false;
    }
    const FT_GlyphSlot slot = m_Face->glyph;
    Glyph glyph;
    // Codes are handed out downwards from 0xF8FE, just below the box, to 0xE000: 6399 in all.
    // After that the check above sends further characters to the box.
    glyph.standIn = m_NextStandIn--;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // FreeType measures bitmap_top upwards from the baseline while ImGui's y grows downwards,
    // hence the minus: a top of 15 becomes -15.
    glyph.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(-slot->bitmap_top)};
    glyph.coverage.resize(static_cast<size_t>(glyph.width * glyph.height));
    // Row by row, because a bitmap's pitch may exceed its width; the copy is needed since the next
    // FT_Load_Glyph reuses the slot.
    for (int y = 0; y < glyph.height; ++y)
        std::copy_n(slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch, glyph.width,
                    glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
    m_Glyphs.emplace(character, std::move(glyph));
    return true;
}

void AstralGlyphs::Reserve(ImFontAtlas& atlas, ImFont& font) {
    auto reserve = [&](Glyph& glyph) {
        // A glyph without pixels, such as a space, still gets a 1 by 1 rectangle, as ImGui refuses
        // empty ones and the advance must be kept.
        glyph.rect = atlas.AddCustomRectFontGlyph(&font, glyph.standIn, std::max(1, glyph.width),
                                                  std::max(1, glyph.height), glyph.advance, glyph.offset);
    };
    reserve(m_Box);
    for (auto& [character, glyph] : m_Glyphs)
        reserve(glyph);
}

void AstralGlyphs::Paint(ImFontAtlas& atlas, ImFont& font) const {
    if (!atlas.TexPixelsAlpha8 || m_Box.rect < 0)
        return;
    auto paint = [&](const Glyph& glyph) {
        const ImFontAtlasCustomRect& rect = *atlas.GetCustomRectByIndex(glyph.rect);
        for (int y = 0; y < glyph.height; ++y)
            std::copy_n(glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width, glyph.width,
                        atlas.TexPixelsAlpha8 + static_cast<ptrdiff_t>(rect.Y + y) * atlas.TexWidth + rect.X);
    };
    paint(m_Box);
    for (const auto& [character, glyph] : m_Glyphs)
        paint(glyph);
    // The offsets were taken from the baseline; the atlas places glyphs from the line's top.
    for (ImFontGlyph& glyph : font.Glyphs) {
        // With an ascent of 18, a top of -14 becomes 4. The shift is made in place, so Paint must
        // run once per build.
        if (IsPrivateUse(glyph.Codepoint)) {
            glyph.Y0 += font.Ascent;
            glyph.Y1 += font.Ascent;
        }
    }
    const ImFontGlyph* box = font.FindGlyphNoFallback(kBox);
    if (!box)
        return;
    font.FallbackChar = kBox;
    font.FallbackGlyph = box;
    font.FallbackAdvanceX = box->AdvanceX;
    // ImGui filled these advances from the earlier fallback when it built the lookup; without
    // this, measured text would not match the boxes drawn.
    for (int i = 0; i < font.IndexLookup.Size; ++i)
        if (font.IndexLookup[i] == static_cast<ImWchar>(-1))
            font.IndexAdvanceX[i] = box->AdvanceX;
}

std::string_view AstralGlyphs::AtlasText(std::string_view utf8, std::string& buffer) const {
    if (!MayNeedStandIns(utf8))
        return utf8;
    buffer.clear();
    for (size_t at = 0; at < utf8.size();) {
        const Utf8::Character character = Utf8::First(utf8.substr(at));
        if (character.code > kLastBasicPlane) {
            auto glyph = m_Glyphs.find(character.code);
            Utf8::Append(buffer, glyph == m_Glyphs.end() ? kBox : glyph->second.standIn);
        } else if (IsPrivateUse(character.code)) {
            Utf8::Append(buffer, kBox);
        } else {
            buffer.append(utf8.substr(at, character.length));
        }
        at += character.length;
    }
    return buffer;
}

} // namespace engine
