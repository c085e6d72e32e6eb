#pragma once

#include "tools/gen_models/CreatureLook.h"
#include "tools/gen_models/ModelPart.h"

#include <string>
#include <vector>

// Where the parts of a plan attach: the head (centre and diameter), the torso (centre and size),
// the root of the tail and the top of the back.
struct Anatomy {
    engine::Vec3 head;
    float headSize = 0.5f;
    engine::Vec3 torso;
    engine::Vec3 torsoSize;
    engine::Vec3 tailRoot;
    float backY = 0;
};

// A colour darkened (f below 1) or lightened towards white (f above 1).
inline engine::Color Shade(engine::Color c, float f) {
    auto channel = [f](float v) { return f < 1 ? v * f : v + (1 - v) * (f - 1); };
    return {channel(c.r), channel(c.g), channel(c.b), 1};
}

// A model being drawn: the shapes and pivots added so far, the anatomy its plan laid out.
class Sketch {
public:
    explicit Sketch(const CreatureLook& look) : look(look), colours(look.palette) {}

    void Add(const std::string& name, engine::MeshShape shape, engine::Vec3 position, engine::Vec3 scale,
             engine::Color color, engine::Vec3 rotation = {}) {
        AddOn(0, name, shape, position, scale, color, rotation);
    }
    // A left and right pair: the given side is the left (-x); the right mirrors it.
    void Pair(const std::string& name, engine::MeshShape shape, engine::Vec3 position, engine::Vec3 scale,
              engine::Color color, engine::Vec3 rotation = {}) {
        AddOn('L', name + "L", shape, position, scale, color, rotation);
        AddOn('R', name + "R", shape, {-position.x, position.y, position.z}, scale, color,
              {rotation.x, -rotation.y, -rotation.z});
    }
    // A left and right pivot (a hip, a shoulder) the pairs added until Off() hang on. Each side
    // swings at its phase; wings on phases half a turn apart flap mirrored.
    void Joint(const std::string& name, engine::Vec3 left, float angle, float phaseLeft, float phaseRight,
               bool wing = false) {
        pivots.push_back({name + "L", left, angle, phaseLeft, wing});
        pivots.push_back({name + "R", {-left.x, left.y, left.z}, angle, phaseRight, wing});
        m_Pivot = name;
    }
    void Off() { m_Pivot.clear(); }

    const CreatureLook& look;
    const Palette& colours;
    Anatomy at;
    ModelParts parts;
    std::vector<ModelPivot> pivots;

private:
    // A shape on the current pivot's side (none for a single shape, or when no pivot is set).
    void AddOn(char side, const std::string& name, engine::MeshShape shape, engine::Vec3 position,
               engine::Vec3 scale, engine::Color color, engine::Vec3 rotation) {
        std::string pivot;
        if (side != 0 && !m_Pivot.empty()) {
            pivot = m_Pivot;
            pivot.push_back(side);
        }
        parts.push_back({name, std::move(pivot), shape, position, scale, rotation, color});
    }

    std::string m_Pivot;
};
