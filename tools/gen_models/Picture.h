#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// A picture of straight (not premultiplied) colours, 0..1, rows top to bottom.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgba fill = {});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Rgba& At(int x, int y) { return m_Pixels[static_cast<size_t>(y * m_Width + x)]; }
    const Rgba& At(int x, int y) const { return m_Pixels[static_cast<size_t>(y * m_Width + x)]; }

    // Lays a colour over a pixel with the given coverage.
    void Blend(int x, int y, Rgba colour, float coverage);
    // Lays another picture over this one with its top-left corner at (x, y), scaled to size.
    void Draw(const Picture& other, int x, int y, int size);
    // Each factor-by-factor block becomes one pixel (colours weighted by their cover).
    Picture Reduced(int factor) const;

    std::vector<uint8_t> Bytes() const;
    bool WritePng(const std::string& path) const;
    static bool ReadPng(const std::string& path, Picture& into);

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<Rgba> m_Pixels;
};
