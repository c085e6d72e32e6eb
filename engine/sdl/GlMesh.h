#pragma once

#include <vector>

namespace engine {

struct GlVertex {
    float position[3];
    float normal[3];
    float color[4];
};

// One copy of a mesh: its model matrix (column-major) and the colour it is tinted with.
struct MeshInstance {
    float model[16];
    float color[4];
};

// Triangles in GPU buffers, drawn many times in one call with the mesh program's attribute
// layout: per vertex 0 position, 1 normal, 2 colour; per instance 3-6 model matrix, 7 tint.
class GlMesh {
public:
    GlMesh(const std::vector<GlVertex>& vertices, const std::vector<unsigned>& indices);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void DrawInstances(const std::vector<MeshInstance>& instances) const;

private:
    void SetUpInstanceAttributes();

    unsigned m_VertexArray = 0;
    unsigned m_VertexBuffer = 0;
    unsigned m_IndexBuffer = 0;
    unsigned m_InstanceBuffer = 0;
    int m_IndexCount = 0;
};

} // namespace engine
