/*
 * Moves an ImGui atlas into a GL texture and frees the copies in memory. Upload needs a current GL
 * context and puts back the texture binding and unpack alignment it changes.
 */
#include "engine/sdl/FontAtlasTexture.h"

#include "engine/sdl/Gl.h"

#include <cstdint>
#include <imgui/imgui.h>
#include <malloc.h>

namespace engine {

FontAtlasTexture::~FontAtlasTexture() {
    Release();
}

bool FontAtlasTexture::Upload(ImFontAtlas& atlas) {
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    if (!coverage) {
        return false;
    }
    // The old texture goes only once there are pixels to replace it, so a failed call leaves it
    // usable.
    Release();
    GLint boundTexture = 0;
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Rows are packed without padding. At an alignment of 4, a width of 510 would be read as 512
    // bytes a row and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint whiteWithCoverageAsAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverageAsAlpha);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(m_Texture)));
    atlas.ClearTexData();
    atlas.ClearInputData();
    // Rasterising a few thousand glyphs leaves megabytes of freed heap that would otherwise stay
    // resident for the whole run.
    malloc_trim(0);
    return true;
}

void FontAtlasTexture::Release() {
    if (m_Texture) {
        glDeleteTextures(1, &m_Texture);
        // Zero makes a repeated Release do nothing.
        m_Texture = 0;
    }
}

} // namespace engine
