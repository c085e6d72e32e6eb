#pragma once

struct ImFontAtlas;

namespace engine {

// The font atlas as a one-channel GL texture: a quarter of the RGBA texture Dear ImGui's GL backend
// makes, sampled as white with the coverage as alpha, which is what the backend's shader expects.
class FontAtlasTexture {
public:
    FontAtlasTexture() = default;
    ~FontAtlasTexture();
    FontAtlasTexture(const FontAtlasTexture&) = delete;
    FontAtlasTexture& operator=(const FontAtlasTexture&) = delete;

    // Rasterises the atlas if needed, uploads it, gives the atlas the texture's id and lets go of the
    // atlas's pixels and font file: the fonts stay usable but the atlas cannot be built again.
    // False when the atlas cannot be rasterised.
    bool Upload(ImFontAtlas& atlas);
    // Needs the GL context the texture was made in.
    void Release();

    unsigned Id() const { return m_Texture; }

private:
    unsigned m_Texture = 0;
};

} // namespace engine
