/*
 * Reads the window's pixels back from GL into memory and writes them out as PNG or PPM. Capture
 * turns the rows top first, the order in which both writers store them.
 */
#include "engine/sdl/Screenshot.h"

#include "base/Log.h"
#include "engine/sdl/Gl.h"

#include <algorithm>
#include <fstream>
#include <stb/stb_image_write.h>

namespace engine {

// GL fills the pixel vector with four bytes per pixel, and WritePng passes it on with the same
// layout.
static_assert(sizeof(Rgba) == 4);

Screenshot Screenshot::Capture(int width, int height) {
    std::vector<Rgba> pixels(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the frame not yet shown, so the capture belongs before the buffer swap.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL hands rows bottom first.
    for (int row = 0; row < height / 2; ++row) {
        // Of 5 rows, 0 swaps with 4 and 1 with 3, and the middle one stays.
        auto top = pixels.begin() + static_cast<std::ptrdiff_t>(row) * width;
        auto bottom = pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width;
        std::swap_ranges(top, top + width, bottom);
    }
    return Screenshot(width, height, std::move(pixels));
}

bool Screenshot::WritePng(const std::filesystem::path& path) const {
    if (!stbi_write_png(path.c_str(), m_Width, m_Height, 4, m_Pixels.data(), m_Width * 4)) {
        Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

bool Screenshot::WritePpm(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_Width << ' ' << m_Height << "\n255\n";
    for (const Rgba& pixel : m_Pixels) {
        out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
    }
    // Stream errors stick, so one check covers the opening and every write; PPM has no alpha, so
    // that is dropped.
    if (!out) {
        Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace engine
