#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// An RGBA picture in a GL texture, its first row at the top as files store it.
class GlTexture {
public:
    GlTexture(int width, int height, const std::uint8_t* rgba);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned Id() const { return m_Texture; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    unsigned m_Texture = 0;
    int m_Width;
    int m_Height;
};

} // namespace engine
