#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

#include <string>
#include <vector>

// One shape of a generated model, placed in the model's body (rotation in degrees).
struct ModelPart {
    std::string name;
    engine::MeshShape shape = engine::MeshShape::Sphere;
    engine::Vec3 position;
    engine::Vec3 scale = engine::Vec3::One();
    engine::Vec3 rotation;
    engine::Color color;
};

using ModelParts = std::vector<ModelPart>;
