/*
 * Copies an RGBA picture into a GL texture with its row order reversed, and owns that texture
 * until destruction. Both ends need the GL context current.
 */
#include "engine/sdl/GlTexture.h"

#include "engine/sdl/Gl.h"

#include <algorithm>
#include <vector>

namespace engine {

GlTexture::GlTexture(int width, int height, const std::uint8_t* rgba) : m_Width(width), m_Height(height) {
    // Textures are sampled bottom row first, the way render targets come out, so rows go in flipped.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        // With a height of 3, upload row 0 comes from source row 2. The source must hold width *
        // height * 4 bytes without padding between rows.
        std::copy_n(rgba + rowBytes * static_cast<size_t>(height - 1 - row), rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(row)));
    }
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // This is context state, not the texture's, so it stays at 1 for later uploads too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &m_Texture);
}

} // namespace engine
