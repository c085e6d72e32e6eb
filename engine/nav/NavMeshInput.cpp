/*
 * Appends a flat, upward-facing rectangle to the ground as four vertices and two triangles.
 */
#include "engine/nav/NavMeshInput.h"

namespace engine {

void NavMeshInput::AddGroundRectangle(float minX, float minZ, float maxX, float maxZ, float y) {
    // Indices continue after the vertices already there: with 4 present, the triangles are 4, 5, 6
    // and 4, 6, 7.
    int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace engine
