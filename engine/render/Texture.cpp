/*
 * Creates textures from raw pixels, from encoded picture bytes or as empty render targets, and
 * reads single pixels back. Encoded bytes pass a header check first, which bounds the dimensions
 * before the decoder allocates anything for them, and then go through the same size check as raw
 * pixels. Failure is reported as a null pointer or false, with a log line only where encoded bytes
 * are involved.
 */
#include "engine/render/Texture.h"

#include "base/Log.h"

#include <stb/stb_image.h>

namespace engine {

namespace {

// Frees the decoder's buffer on each way out of Decode, also when copying the pixels throws. It
// must remain the sole owner, as a copy would free the buffer twice.
struct StbPixels {
    std::uint8_t* data;
    ~StbPixels() { stbi_image_free(data); }
};

// Returning nullptr_t lets Decode log and return an empty pointer in one statement.
std::nullptr_t Refuse(const std::string& name, const char* reason) {
    Log::Error("picture cannot be read: " + name + " (" + reason + ")");
    return nullptr;
}

// The reason the header is refused, or none with the size filled in.
const char* HeaderRefusal(std::span<const std::uint8_t> bytes, int& width, int& height) {
    // The upper limit is there because stb takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX))
        return "no data";
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return stbi_failure_reason();
    // A side of exactly MaxSide passes, so the largest decoded picture takes 8192 * 8192 * 4
    // bytes, or 256 MiB.
    if (width <= 0 || height <= 0 || width > Texture::MaxSide || height > Texture::MaxSide)
        return "too large";
    return nullptr;
}

} // namespace

Texture::Texture(std::string name, int width, int height, bool renderTarget, std::vector<std::uint8_t> rgba)
    : m_Name(std::move(name)), m_Width(width), m_Height(height), m_RenderTarget(renderTarget),
      m_Pixels(std::move(rgba)) {}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    // The buffer must match exactly, since PixelAt indexes by width and height: 2 by 3 pixels need
    // 24 bytes. The sides are widened before multiplying so that the product cannot overflow an
    // int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, false, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::RenderTarget(std::string name, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, true, {}));
}

bool Texture::HasPictureHeader(const std::string& name, std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    if (const char* reason = HeaderRefusal(bytes, width, height)) {
        Refuse(name, reason);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> Texture::Decode(std::string name, std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    if (const char* reason = HeaderRefusal(bytes, width, height))
        return Refuse(name, reason);
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds. channels receives the file's own count
    // and so must not be used for the buffer size.
    StbPixels pixels{
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4)};
    if (!pixels.data)
        return Refuse(name, stbi_failure_reason());
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return FromPixels(std::move(name), width, height,
                      std::vector<std::uint8_t>(pixels.data, pixels.data + size));
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // A render target has no pixels to index. Outside the picture the result is also 0, the same
    // as a fully transparent black pixel.
    if (m_RenderTarget || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    const std::uint8_t* p =
        &m_Pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
    // Widening before the shift keeps a red of 128 or more out of the sign bit of an int. The
    // bytes 255, 128, 0, 255 give 0xFF8000FF.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void Texture::Resize(int width, int height) {
    // A picture keeps its size, because its pixel buffer was checked against it. A size of zero or
    // less leaves the target as it was.
    if (m_RenderTarget && width > 0 && height > 0) {
        m_Width = width;
        m_Height = height;
    }
}

} // namespace engine
