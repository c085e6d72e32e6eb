/*
 * Stores pixels as floating-point colours with separate alpha, and lays, shrinks, loads and saves
 * them. Since the colours are not premultiplied, Draw and Reduced weight each colour by its alpha
 * while averaging and divide the weight out again, so clear pixels don't darken edges. Draw passes
 * its averages to Blend, which does the bounds check for it. Bytes and ReadPng convert between
 * this form and 8-bit RGBA.
 */
#include "tools/gen_models/Picture.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

Picture::Picture(int width, int height, Rgba fill)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width * height), fill) {}

void Picture::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    // Coverage scales the colour's own alpha, and the clamp keeps the mix below valid for coverage
    // above 1.
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (a <= 0)
        return;
    Rgba& under = At(x, y);
    // Half-covering red over opaque blue gives a = 0.5 and out = 1, an even mix; over a clear
    // pixel out is 0.5 and the red stays pure. Out is above 0 here because a is.
    const float out = a + under.a * (1 - a);
    auto mix = [&](float over, float below) { return (over * a + below * under.a * (1 - a)) / out; };
    under = {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b), out};
}

void Picture::Draw(const Picture& other, int x, int y, int size) {
    if (other.m_Width == 0 || size <= 0)
        return;
    // Each target pixel averages the block of source pixels it covers, weighted by their cover.
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            // Taking at least one source pixel keeps blocks from being empty when enlarging: from
            // 10 pixels to 20, columns 2 and 3 both read source column 1. Width and height scale
            // separately, so a picture that isn't square is stretched to one.
            const int x0 = column * other.m_Width / size,
                      x1 = std::max(x0 + 1, (column + 1) * other.m_Width / size);
            const int y0 = row * other.m_Height / size,
                      y1 = std::max(y0 + 1, (row + 1) * other.m_Height / size);
            Rgba sum;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba& p = other.At(sx, sy);
                    sum = {sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a};
                }
            if (sum.a <= 0)
                continue;
            // Colour is divided by the summed alpha but alpha by the pixel count, so a half-filled
            // block becomes half transparent in its full colour.
            const float count = static_cast<float>((x1 - x0) * (y1 - y0));
            Blend(x + column, y + row, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / count}, 1);
        }
}

// The factor must be at least 1. Rows and columns left over after the division are dropped.
Picture Picture::Reduced(int factor) const {
    Picture reduced(m_Width / factor, m_Height / factor);
    const float count = static_cast<float>(factor * factor);
    for (int y = 0; y < reduced.m_Height; ++y)
        for (int x = 0; x < reduced.m_Width; ++x) {
            Rgba sum;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Rgba& p = At(x * factor + dx, y * factor + dy);
                    sum = {sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a};
                }
            // One opaque red pixel and three clear ones give pure red with alpha 0.25. An entirely
            // clear block has no colour to recover and would divide by zero.
            reduced.At(x, y) =
                sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / count} : Rgba{};
        }
    return reduced;
}

std::vector<uint8_t> Picture::Bytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(m_Pixels.size() * 4);
    // Rounds to nearest, so 0.5 becomes 128; values outside 0..1 are clamped first so they can't
    // wrap.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Rgba& p : m_Pixels)
        bytes.insert(bytes.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
    return bytes;
}

bool Picture::WritePng(const std::string& path) const {
    std::vector<uint8_t> bytes = Bytes();
    // The last argument is the row stride in bytes: four per pixel, with no padding.
    return stbi_write_png(path.c_str(), m_Width, m_Height, 4, bytes.data(), m_Width * 4) != 0;
}

bool Picture::ReadPng(const std::string& path, Picture& into) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the loop can step by 4
    // whatever the file holds.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data)
        return false;
    // Replaced only after a successful load, so on failure the caller's picture is unchanged.
    into = Picture(width, height);
    for (int i = 0; i < width * height; ++i)
        into.m_Pixels[static_cast<size_t>(i)] = {data[i * 4] / 255.0f, data[i * 4 + 1] / 255.0f,
                                                 data[i * 4 + 2] / 255.0f, data[i * 4 + 3] / 255.0f};
    stbi_image_free(data);
    return true;
}
