#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

// An RGBA picture in a GL texture, its first row at the top as files store it.
class GlTexture {
public:
    GlTexture(int width, int height, const std::uint8_t* rgba);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // PNG, JPEG, BMP, TGA...; nothing (and a log line) when the file cannot be read.
    static std::unique_ptr<GlTexture> Load(const std::filesystem::path& file);

    unsigned Id() const { return m_Texture; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    unsigned m_Texture = 0;
    int m_Width;
    int m_Height;
};

} // namespace engine
