#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

#include <string>
#include <vector>

// One shape of a generated model, placed in the model's body (rotation in degrees). A shape on a
// pivot moves with it; its position is still given in the body.
struct ModelPart {
    std::string name;
    std::string pivot;
    engine::MeshShape shape = engine::MeshShape::Sphere;
    engine::Vec3 position;
    engine::Vec3 scale = engine::Vec3::One();
    engine::Vec3 rotation;
    engine::Color color;
};

using ModelParts = std::vector<ModelPart>;

// A hip or shoulder the clips swing (see engine::LimbSwing), placed in the body.
struct ModelPivot {
    std::string name;
    engine::Vec3 position;
    float angle = 25;
    float phase = 0;
    bool wing = false;
};

struct ModelBody {
    ModelParts parts;
    std::vector<ModelPivot> pivots;
};
