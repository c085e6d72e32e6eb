#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture by name: RGBA pixels (top row first), or a link to the render texture a camera draws
// into, which only a window backend fills. Either way it has a size in pixels.
class Texture {
public:
    // Largest side accepted from a file, so a hostile header cannot ask for gigabytes.
    static constexpr int MaxSide = 8192;

    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> RenderTarget(std::string name, int width, int height);
    // A PNG, JPEG, BMP, TGA or GIF file's bytes; none (and a log line) when they are not a picture.
    static std::shared_ptr<Texture> Decode(std::string name, std::span<const std::uint8_t> bytes);
    // Whether the bytes start like a picture of an accepted size, read from the header alone; a
    // log line as Decode's when not. Cheap, so a picture can be checked long before it is decoded.
    static bool HasPictureHeader(const std::string& name, std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return m_Name; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool IsRenderTarget() const { return m_RenderTarget; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    // The pixel at (x, y) from the top left as 0xRRGGBBAA; 0 for a render target.
    std::uint32_t PixelAt(int x, int y) const;

    // A render target follows the size its camera asks for.
    void Resize(int width, int height);

private:
    Texture(std::string name, int width, int height, bool renderTarget, std::vector<std::uint8_t> rgba);

    std::string m_Name;
    int m_Width;
    int m_Height;
    bool m_RenderTarget;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace engine
