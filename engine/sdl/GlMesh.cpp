/*
 * Uploads a mesh's vertices and indices once, then draws all its instances in a single call. The
 * constructor records the per-vertex and per-instance layouts in one vertex array object, so a
 * draw only binds that object and refills the instance buffer. Construction, destruction and each
 * non-empty draw need the GL context current.
 */
#include "engine/sdl/GlMesh.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/GlStream.h"

#include <cstddef>

namespace engine {

void GlMesh::SetUpInstanceAttributes() {
    glGenBuffers(1, &m_InstanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A matrix attribute takes four consecutive locations, one column of four floats each: column
    // 2 goes to location 5, at byte 2 * 4 * 4 = 32 of the matrix. The divisor of 1 steps it once
    // per instance, not per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + column, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(7, 1);
}

GlMesh::GlMesh(const std::vector<GlVertex>& vertices, const std::vector<unsigned>& indices)
    : m_IndexCount(static_cast<int>(indices.size())) {
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_IndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlVertex, color)));
    // Has to follow the vertex pointers above: it binds the instance buffer to GL_ARRAY_BUFFER,
    // and each pointer keeps the buffer bound when it is set.
    SetUpInstanceAttributes();
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteBuffers(1, &m_IndexBuffer);
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
}

void GlMesh::DrawInstances(const std::vector<MeshInstance>& instances) const {
    if (instances.empty()) {
        return;
    }
    glBindVertexArray(m_VertexArray);
    // The vertex array does not remember the GL_ARRAY_BUFFER binding, so Fill needs it made here.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    GlStream::Fill(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

} // namespace engine
