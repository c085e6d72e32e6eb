#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Rgba&) const = default;
};

// The pixels of a frame, top row first.
class Screenshot {
public:
    // Reads the current GL framebuffer (the back buffer before presenting).
    static Screenshot Capture(int width, int height);

    Screenshot(int width, int height, std::vector<Rgba> pixels)
        : m_Width(width), m_Height(height), m_Pixels(std::move(pixels)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // x from the left, y from the top.
    Rgba At(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }

    bool WritePng(const std::filesystem::path& path) const;
    bool WritePpm(const std::filesystem::path& path) const;

private:
    int m_Width;
    int m_Height;
    std::vector<Rgba> m_Pixels;
};

} // namespace engine
