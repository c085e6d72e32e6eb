#pragma once

#include "tools/gen_models/ModelPart.h"
#include "tools/gen_models/SpeciesLook.h"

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
    explicit Sketch(const SpeciesLook& look) : look(look), colours(look.palette) {}

    void Add(const std::string& name, engine::MeshShape shape, engine::Vec3 position, engine::Vec3 scale,
             engine::Color color, engine::Vec3 rotation = {}) {
        parts.push_back(
            {name, m_Pivot.empty() ? "" : m_Pivot + m_Side, shape, position, scale, rotation, color});
    }
    // A left and right pair: the given side is the left (-x); the right mirrors it.
    void Pair(const std::string& name, engine::MeshShape shape, engine::Vec3 position, engine::Vec3 scale,
              engine::Color color, engine::Vec3 rotation = {}) {
        m_Side = "L";
        Add(name + "L", shape, position, scale, color, rotation);
        m_Side = "R";
        Add(name + "R", shape, {-position.x, position.y, position.z}, scale, color,
            {rotation.x, -rotation.y, -rotation.z});
        m_Side.clear();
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

    const SpeciesLook& look;
    const Palette& colours;
    Anatomy at;
    ModelParts parts;
    std::vector<ModelPivot> pivots;

private:
    std::string m_Pivot;
    std::string m_Side;
};
