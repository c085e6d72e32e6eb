/*
 * Replaces the whole contents of the bound buffer, in one call up to PieceSize bytes and otherwise
 * by allocating the storage first and copying pieces into it.
 */
#include "engine/sdl/GlStream.h"

#include "engine/sdl/Gl.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t PieceSize = 4096;

} // namespace

void GlStream::Fill(unsigned target, const void* bytes, std::size_t size) {
    if (size <= PieceSize) {
        glBufferData(target, static_cast<GLsizeiptr>(size), bytes, GL_STREAM_DRAW);
        return;
    }
    glBufferData(target, static_cast<GLsizeiptr>(size), nullptr, GL_STREAM_DRAW);
    const auto* data = static_cast<const unsigned char*>(bytes);
    // For example, 10000 bytes go in as 4096, 4096 and 1808.
    for (std::size_t offset = 0; offset < size; offset += PieceSize) {
        glBufferSubData(target, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(std::min(PieceSize, size - offset)), data + offset);
    }
}

} // namespace engine
