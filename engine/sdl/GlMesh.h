#pragma once

#include <vector>

namespace engine {

struct GlVertex {
    float position[3];
    float normal[3];
    float color[4];
};

// Triangles in GPU buffers, ready to draw with the mesh program's attribute layout
// (0 position, 1 normal, 2 colour).
class GlMesh {
public:
    GlMesh(const std::vector<GlVertex>& vertices, const std::vector<unsigned>& indices);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    unsigned m_VertexArray = 0;
    unsigned m_VertexBuffer = 0;
    unsigned m_IndexBuffer = 0;
    int m_IndexCount = 0;
};

} // namespace engine
