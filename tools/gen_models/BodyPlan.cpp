#include "tools/gen_models/BodyPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

// Where the parts of a plan attach: the head (centre and diameter), the torso (centre and size),
// the root of the tail and the top of the back.
struct Anatomy {
    Vec3 head;
    float headSize = 0.5f;
    Vec3 torso;
    Vec3 torsoSize;
    Vec3 tailRoot;
    float backY = 0;
};

Color Shade(Color c, float f) {
    auto channel = [f](float v) { return f < 1 ? v * f : v + (1 - v) * (f - 1); };
    return {channel(c.r), channel(c.g), channel(c.b), 1};
}

class Sketch {
public:
    explicit Sketch(const SpeciesLook& look) : look(look), colours(look.palette) {}

    void Add(const std::string& name, MeshShape shape, Vec3 position, Vec3 scale, Color color,
             Vec3 rotation = {}) {
        parts.push_back(
            {name, m_Pivot.empty() ? "" : m_Pivot + m_Side, shape, position, scale, rotation, color});
    }
    // A left and right pair: the given side is the left (-x); the right mirrors it.
    void Pair(const std::string& name, MeshShape shape, Vec3 position, Vec3 scale, Color color,
              Vec3 rotation = {}) {
        m_Side = "L";
        Add(name + "L", shape, position, scale, color, rotation);
        m_Side = "R";
        Add(name + "R", shape, {-position.x, position.y, position.z}, scale, color,
            {rotation.x, -rotation.y, -rotation.z});
        m_Side.clear();
    }
    // A left and right pivot (a hip, a shoulder) the pairs added until Off() hang on. Each side
    // swings at its phase; wings on phases half a turn apart flap mirrored.
    void Joint(const std::string& name, Vec3 left, float angle, float phaseLeft, float phaseRight,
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

void Eyes(Sketch& s) {
    const float size = s.at.headSize * 0.24f * s.look.Build("eyes");
    const Vec3 eye = s.at.head + Vec3{-s.at.headSize * 0.2f, s.at.headSize * 0.1f, s.at.headSize * 0.4f};
    s.Pair("Eye", MeshShape::Sphere, eye, {size, size * 1.15f, size * 0.7f}, Color::White());
    s.Pair("Pupil", MeshShape::Sphere, eye + Vec3{0, 0, size * 0.3f},
           {size * 0.55f, size * 0.7f, size * 0.4f}, s.colours.eye);
    s.Pair("Shine", MeshShape::Sphere, eye + Vec3{-size * 0.12f, size * 0.2f, size * 0.45f},
           {size * 0.2f, size * 0.2f, size * 0.1f}, Color::White());
}

void Head(Sketch& s) {
    const float h = s.at.headSize;
    s.Add("Head", MeshShape::Sphere, s.at.head, {h, h * 0.92f, h * 0.92f}, s.colours.body);
    Eyes(s);
}

void Muzzle(Sketch& s) {
    const float h = s.at.headSize;
    s.Add("Muzzle", MeshShape::Sphere, s.at.head + Vec3{0, -h * 0.18f, h * 0.36f},
          {h * 0.5f, h * 0.36f, h * 0.4f}, s.colours.belly);
    s.Add("Nose", MeshShape::Sphere, s.at.head + Vec3{0, -h * 0.08f, h * 0.56f},
          {h * 0.14f, h * 0.1f, h * 0.1f}, s.colours.eye);
}

void Quadruped(Sketch& s) {
    const float length = s.look.Build("length"), height = s.look.Build("height"),
                girth = s.look.Build("girth");
    const float legs = 0.42f * s.look.Build("legs") * height;
    const float head = 0.5f * s.look.Build("head") * (1 + 0.05f * static_cast<float>(s.look.stage - 1));
    const Vec3 torsoSize{0.62f * girth, 0.5f * girth * height, 0.9f * length};
    const Vec3 torso{0, legs + torsoSize.y * 0.4f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.55f + head * 0.25f, torsoSize.z * 0.5f + head * 0.15f},
            head,
            torso,
            torsoSize,
            torso + Vec3{0, torsoSize.y * 0.2f, -torsoSize.z * 0.46f},
            torso.y + torsoSize.y * 0.5f};
    const float legWidth = 0.16f * girth * (1 + 0.12f * static_cast<float>(s.look.stage - 1));
    for (int i = 0; i < 2; ++i) {
        float z = (i == 0 ? 0.3f : -0.3f) * torsoSize.z;
        s.Joint(i == 0 ? "HipFront" : "HipBack", {-torsoSize.x * 0.34f, legs, z}, 28, i == 0 ? 0.0f : 0.5f,
                i == 0 ? 0.5f : 0.0f);
        s.Pair(i == 0 ? "LegFront" : "LegBack", MeshShape::Capsule, {-torsoSize.x * 0.34f, legs * 0.5f, z},
               {legWidth, legs * 0.5f, legWidth}, s.colours.body);
        s.Pair(i == 0 ? "PawFront" : "PawBack", MeshShape::Sphere,
               {-torsoSize.x * 0.34f, legWidth * 0.3f, z + 0.03f},
               {legWidth * 1.25f, legWidth * 0.7f, legWidth * 1.4f}, Shade(s.colours.body, 0.8f));
        s.Off();
    }
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Belly", MeshShape::Sphere, torso + Vec3{0, -torsoSize.y * 0.12f, torsoSize.z * 0.08f},
          torsoSize.Scaled({0.75f, 0.78f, 0.8f}), s.colours.belly);
    Head(s);
    Muzzle(s);
}

void Biped(Sketch& s) {
    const float height = s.look.Build("height"), girth = s.look.Build("girth");
    const float legs = 0.38f * s.look.Build("legs") * height;
    const float head = 0.48f * s.look.Build("head");
    const Vec3 torsoSize{0.62f * girth, 0.75f * height, 0.52f * girth};
    const Vec3 torso{0, legs + torsoSize.y * 0.45f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.5f + head * 0.38f, 0.04f},
            head,
            torso,
            torsoSize,
            torso + Vec3{0, -torsoSize.y * 0.25f, -torsoSize.z * 0.45f},
            torso.y + torsoSize.y * 0.5f};
    const float limb = 0.16f * girth;
    s.Joint("Hip", {-torsoSize.x * 0.28f, legs, 0}, 30, 0, 0.5f);
    s.Pair("Leg", MeshShape::Capsule, {-torsoSize.x * 0.28f, legs * 0.5f, 0},
           {limb * 1.1f, legs * 0.5f, limb * 1.1f}, s.colours.body);
    s.Pair("Foot", MeshShape::Sphere, {-torsoSize.x * 0.28f, limb * 0.3f, limb * 0.4f},
           {limb * 1.4f, limb * 0.7f, limb * 2}, Shade(s.colours.body, 0.8f));
    s.Off();
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Belly", MeshShape::Sphere, torso + Vec3{0, -torsoSize.y * 0.05f, torsoSize.z * 0.18f},
          torsoSize.Scaled({0.72f, 0.75f, 0.7f}), s.colours.belly);
    s.Joint("Shoulder", torso + Vec3{-torsoSize.x * 0.5f, torsoSize.y * 0.3f, torsoSize.z * 0.1f}, 25, 0.5f,
            0);
    s.Pair("Arm", MeshShape::Capsule,
           torso + Vec3{-torsoSize.x * 0.55f, torsoSize.y * 0.05f, torsoSize.z * 0.1f},
           {limb, torsoSize.y * 0.28f, limb}, s.colours.body, {-20, 0, -18});
    s.Off();
    Head(s);
}

void Bird(Sketch& s) {
    const float girth = s.look.Build("girth"), length = s.look.Build("length");
    const float legs = 0.28f * s.look.Build("legs");
    const float head = 0.42f * s.look.Build("head");
    const Vec3 torsoSize{0.6f * girth, 0.62f * girth, 0.7f * length};
    const Vec3 torso{0, legs + torsoSize.y * 0.45f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.45f + head * 0.3f, torsoSize.z * 0.28f},
            head,
            torso,
            torsoSize,
            torso + Vec3{0, torsoSize.y * 0.05f, -torsoSize.z * 0.45f},
            torso.y + torsoSize.y * 0.5f};
    Color leg{0.95f, 0.7f, 0.25f, 1};
    s.Joint("Hip", {-torsoSize.x * 0.22f, legs, 0.02f}, 30, 0, 0.5f);
    s.Pair("Leg", MeshShape::Cylinder, {-torsoSize.x * 0.22f, legs * 0.5f, 0.02f}, {0.05f, legs, 0.05f}, leg);
    s.Pair("Foot", MeshShape::Sphere, {-torsoSize.x * 0.22f, 0.02f, 0.06f}, {0.12f, 0.04f, 0.16f}, leg);
    s.Off();
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Breast", MeshShape::Sphere, torso + Vec3{0, -torsoSize.y * 0.05f, torsoSize.z * 0.2f},
          torsoSize.Scaled({0.75f, 0.75f, 0.65f}), s.colours.belly);
    if (!s.look.Has("wings")) {
        s.Joint("Shoulder", torso + Vec3{-torsoSize.x * 0.4f, torsoSize.y * 0.25f, 0}, 12, 0, 0.5f, true);
        s.Pair("Wing", MeshShape::Sphere, torso + Vec3{-torsoSize.x * 0.48f, 0, -0.04f},
               {0.12f, torsoSize.y * 0.6f, torsoSize.z * 0.7f}, Shade(s.colours.body, 0.8f), {15, 0, 0});
        s.Off();
    }
    Head(s);
}

void Serpent(Sketch& s) {
    const float length = s.look.Build("length"), girth = s.look.Build("girth");
    const int segments = 5 + s.look.stage;
    const float radius = 0.3f * girth;
    Vec3 last;
    for (int i = 0; i < segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments - 1);
        float size = radius * (0.55f + 0.5f * std::sin(std::numbers::pi_v<float> * (0.25f + 0.65f * t)));
        Vec3 at{0.22f * std::sin(t * 2 * std::numbers::pi_v<float>) * girth, size * 0.5f + t * t * 0.25f,
                (t - 0.7f) * 1.2f * length};
        s.Add("Coil" + std::to_string(i), MeshShape::Sphere, at, {size, size * 0.9f, size * 1.2f},
              i % 2 ? s.colours.body : Shade(s.colours.body, 0.9f));
        last = at;
    }
    const float head = 0.46f * s.look.Build("head") * girth;
    s.at = {last + Vec3{0, head * 0.55f + 0.12f, head * 0.25f},
            head,
            {0, radius, 0},
            {radius, radius, length},
            {0, radius * 0.3f, -1.12f * length},
            last.y + radius * 0.5f};
    s.Add("Neck", MeshShape::Capsule, last + Vec3{0, head * 0.3f, 0.05f},
          {radius * 0.8f, head * 0.35f, radius * 0.8f}, s.colours.body, {20, 0, 0});
    s.Add("Jaw", MeshShape::Sphere, s.at.head + Vec3{0, -head * 0.2f, head * 0.35f},
          {head * 0.62f, head * 0.3f, head * 0.55f}, s.colours.belly);
    Head(s);
}

void Fish(Sketch& s) {
    const float length = s.look.Build("length");
    const Vec3 torsoSize{0.5f, 0.7f, 1.1f * length};
    const Vec3 torso{0, 0.4f, 0};
    s.at = {torso + Vec3{0, 0.06f, torsoSize.z * 0.34f},
            0.5f,
            torso,
            torsoSize,
            torso + Vec3{0, 0, -torsoSize.z * 0.5f},
            torso.y + torsoSize.y * 0.5f};
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Belly", MeshShape::Sphere, torso + Vec3{0, -0.12f, 0.05f}, torsoSize.Scaled({0.8f, 0.6f, 0.85f}),
          s.colours.belly);
    s.Add("Tail", MeshShape::Cone, s.at.tailRoot + Vec3{0, 0, -0.22f}, {0.1f, 0.5f, 0.6f}, s.colours.accent,
          {-90, 0, 0});
    s.Add("Mouth", MeshShape::Sphere, torso + Vec3{0, -0.02f, torsoSize.z * 0.5f}, {0.16f, 0.1f, 0.08f},
          Shade(s.colours.body, 0.6f));
    s.at.headSize = 0.5f;
    Eyes(s);
}

void Blob(Sketch& s) {
    const float girth = s.look.Build("girth"), height = s.look.Build("height");
    const Vec3 torsoSize{0.9f * girth, 0.8f * height, 0.85f * girth};
    const Vec3 torso{0, torsoSize.y * 0.5f + 0.04f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.12f, torsoSize.z * 0.1f},
            torsoSize.x * 0.85f,
            torso,
            torsoSize,
            torso + Vec3{0, -torsoSize.y * 0.2f, -torsoSize.z * 0.45f},
            torso.y + torsoSize.y * 0.5f};
    s.Pair("Foot", MeshShape::Sphere, {-torsoSize.x * 0.25f, 0.06f, torsoSize.z * 0.2f}, {0.2f, 0.12f, 0.26f},
           s.colours.belly);
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Belly", MeshShape::Sphere, torso + Vec3{0, -torsoSize.y * 0.15f, torsoSize.z * 0.2f},
          torsoSize.Scaled({0.6f, 0.5f, 0.6f}), s.colours.belly);
    Eyes(s);
}

void Plant(Sketch& s) {
    const float head = 0.6f * s.look.Build("head");
    s.Add("Root", MeshShape::Sphere, {0, 0.14f, 0}, {0.55f, 0.3f, 0.55f}, Shade(s.colours.body, 0.7f));
    s.Pair("Foot", MeshShape::Sphere, {-0.2f, 0.06f, 0.12f}, {0.16f, 0.1f, 0.22f},
           Shade(s.colours.body, 0.6f));
    s.Add("Stem", MeshShape::Cylinder, {0, 0.42f, 0}, {0.3f, 0.5f, 0.3f}, s.colours.body);
    s.at = {{0, 0.72f + head * 0.4f, 0.02f},
            head,
            {0, 0.42f, 0},
            {0.3f, 0.5f, 0.3f},
            {0, 0.3f, -0.15f},
            0.72f + head * 0.8f};
    s.Add("Head", MeshShape::Sphere, s.at.head, {head, head * 0.85f, head * 0.85f}, s.colours.belly);
    Eyes(s);
}

void Shell(Sketch& s) {
    const float length = s.look.Build("length"), height = s.look.Build("height");
    const Vec3 torsoSize{0.7f, 0.32f * height, 0.95f * length};
    const Vec3 torso{0, 0.2f, 0};
    s.at = {{0, 0.36f, torsoSize.z * 0.55f + 0.1f}, 0.42f,        torso, torsoSize,
            {0, 0.18f, -torsoSize.z * 0.5f},        0.7f * height};
    s.Joint("HipFront", {-0.3f, 0.16f, 0.25f * length}, 20, 0, 0.5f);
    s.Pair("Leg", MeshShape::Sphere, {-0.3f, 0.08f, 0.25f * length}, {0.2f, 0.16f, 0.24f}, s.colours.belly);
    s.Joint("HipBack", {-0.3f, 0.16f, -0.25f * length}, 20, 0.5f, 0);
    s.Pair("LegBack", MeshShape::Sphere, {-0.3f, 0.08f, -0.25f * length}, {0.2f, 0.16f, 0.24f},
           s.colours.belly);
    s.Off();
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.belly);
    s.Add("Dome", MeshShape::Sphere, torso + Vec3{0, 0.16f, -0.04f}, {0.82f, 0.68f * height, 0.95f * length},
          s.colours.accent);
    s.Add("DomeRim", MeshShape::Cylinder, torso + Vec3{0, 0.08f, -0.04f}, {0.86f, 0.06f, 0.98f * length},
          Shade(s.colours.accent, 0.7f));
    s.Add("Neck", MeshShape::Capsule, {0, 0.28f, torsoSize.z * 0.45f}, {0.2f, 0.12f, 0.2f}, s.colours.body,
          {60, 0, 0});
    Head(s);
}

void Insect(Sketch& s) {
    const float length = s.look.Build("length"), girth = s.look.Build("girth"),
                height = s.look.Build("height");
    const float lift = 0.3f * height;
    s.Add("Thorax", MeshShape::Sphere, {0, lift + 0.12f, 0.05f}, {0.38f * girth, 0.34f * girth, 0.4f},
          s.colours.body);
    s.Add("Abdomen", MeshShape::Sphere, {0, lift + 0.14f, -0.42f * length},
          {0.5f * girth, 0.44f * girth, 0.7f * length}, s.colours.body);
    for (int i = 0; i < 3; ++i) {
        s.Joint("Hip" + std::to_string(i), {-0.26f * girth, lift, 0.18f - 0.14f * static_cast<float>(i)}, 20,
                i % 2 ? 0.5f : 0.0f, i % 2 ? 0.0f : 0.5f);
        s.Pair("Leg" + std::to_string(i), MeshShape::Capsule,
               {-0.26f * girth, lift * 0.5f, 0.18f - 0.14f * static_cast<float>(i)},
               {0.05f, lift * 0.55f + 0.03f, 0.05f}, Shade(s.colours.body, 0.55f), {0, 0, -30});
        s.Off();
    }
    const float head = 0.36f * s.look.Build("head");
    s.at = {{0, lift + 0.22f, 0.25f + head * 0.4f},
            head,
            {0, lift + 0.14f, -0.2f},
            {0.5f, 0.44f, 0.9f * length},
            {0, lift + 0.14f, -0.42f * length - 0.35f * length},
            lift + 0.4f};
    Head(s);
}

void Ghost(Sketch& s) {
    const float girth = s.look.Build("girth"), height = s.look.Build("height");
    const Vec3 torsoSize{0.8f * girth, 0.75f * height, 0.75f * girth};
    const Vec3 torso{0, 0.55f * height + torsoSize.y * 0.3f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.1f, torsoSize.z * 0.12f},
            torsoSize.x * 0.8f,
            torso,
            torsoSize,
            torso + Vec3{0, -torsoSize.y * 0.45f, 0},
            torso.y + torsoSize.y * 0.5f};
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Trail", MeshShape::Cone, torso + Vec3{0, -torsoSize.y * 0.55f, -0.05f},
          {torsoSize.x * 0.8f, 0.6f * height, torsoSize.z * 0.8f}, Shade(s.colours.body, 0.85f), {180, 0, 0});
    s.Pair("Arm", MeshShape::Capsule, torso + Vec3{-torsoSize.x * 0.52f, -torsoSize.y * 0.1f, 0.05f},
           {0.12f, 0.16f, 0.12f}, s.colours.belly, {0, 0, -40});
    Eyes(s);
}

// The parts a description may name, each placed from the anatomy.
void AddPart(Sketch& s, const std::string& part) {
    const Anatomy& a = s.at;
    const float h = a.headSize;
    const Color accent = s.colours.accent, body = s.colours.body, glow = s.colours.glow;
    const float grow = 1 + 0.25f * static_cast<float>(s.look.stage - 1);
    const Vec3 top = a.head + Vec3{0, h * 0.42f, 0};
    if (part == "horns") {
        s.Pair("Horn", MeshShape::Cone, top + Vec3{-h * 0.22f, h * 0.1f, -h * 0.05f},
               Vec3{0.12f, 0.3f, 0.12f} * (h * 2 * grow), Shade(accent, 1.25f), {-15, 0, 25});
    } else if (part == "horns_curl") {
        for (int i = 0; i < 3; ++i)
            s.Pair("Curl" + std::to_string(i), MeshShape::Sphere,
                   a.head + Vec3{-h * (0.42f + 0.1f * static_cast<float>(i)),
                                 h * (0.25f - 0.18f * static_cast<float>(i)),
                                 -h * (0.05f + 0.12f * static_cast<float>(i % 2))},
                   Vec3{0.22f, 0.22f, 0.22f} * h, Shade(accent, 0.75f));
    } else if (part == "ears_pointed") {
        s.Pair("Ear", MeshShape::Cone, top + Vec3{-h * 0.28f, h * 0.08f, -h * 0.05f},
               Vec3{0.28f, 0.45f, 0.14f} * h, body, {0, 0, 18});
        s.Pair("EarInner", MeshShape::Cone, top + Vec3{-h * 0.28f, h * 0.06f, h * 0.02f},
               Vec3{0.16f, 0.3f, 0.06f} * h, accent, {0, 0, 18});
    } else if (part == "ears_round") {
        s.Pair("Ear", MeshShape::Sphere, top + Vec3{-h * 0.33f, 0, -h * 0.05f}, Vec3{0.3f, 0.3f, 0.12f} * h,
               body);
        s.Pair("EarInner", MeshShape::Sphere, top + Vec3{-h * 0.33f, 0, 0.0f}, Vec3{0.18f, 0.18f, 0.06f} * h,
               accent);
    } else if (part == "ears_long") {
        s.Pair("Ear", MeshShape::Capsule, top + Vec3{-h * 0.2f, h * 0.45f, -h * 0.1f},
               Vec3{0.16f, 0.32f, 0.1f} * h, body, {-10, 0, 12});
        s.Pair("EarTip", MeshShape::Sphere, top + Vec3{-h * 0.3f, h * 0.88f, -h * 0.16f},
               Vec3{0.15f, 0.22f, 0.1f} * h, accent);
    } else if (part == "ear_tufts") {
        s.Pair("Tuft", MeshShape::Cone, top + Vec3{-h * 0.3f, h * 0.05f, 0}, Vec3{0.18f, 0.35f, 0.1f} * h,
               accent, {0, 0, 30});
    } else if (part == "mane") {
        for (int i = 0; i < 6; ++i) {
            float angle = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 6;
            s.Add("Mane" + std::to_string(i), MeshShape::Sphere,
                  a.head + Vec3{std::cos(angle) * h * 0.45f, std::sin(angle) * h * 0.42f, -h * 0.22f},
                  Vec3{0.42f, 0.42f, 0.3f} * (h * grow), accent);
        }
    } else if (part == "crest") {
        for (int i = 0; i < 3; ++i)
            s.Add("Crest" + std::to_string(i), MeshShape::Cone,
                  top + Vec3{0, -h * 0.04f * static_cast<float>(i), -h * 0.22f * static_cast<float>(i)},
                  Vec3{0.08f, 0.4f - 0.08f * static_cast<float>(i), 0.22f} * (h * grow), accent,
                  {-25 - 20 * static_cast<float>(i), 0, 0});
    } else if (part == "crown") {
        for (int i = 0; i < 5; ++i) {
            float angle = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 5;
            s.Add("Crown" + std::to_string(i), MeshShape::Cone,
                  top + Vec3{std::cos(angle) * h * 0.25f, h * 0.05f, std::sin(angle) * h * 0.25f},
                  Vec3{0.12f, 0.32f, 0.12f} * (h * grow), Shade(accent, 1.2f));
        }
    } else if (part == "tusks") {
        s.Pair("Tusk", MeshShape::Cone, a.head + Vec3{-h * 0.2f, -h * 0.3f, h * 0.42f},
               Vec3{0.08f, 0.25f, 0.08f} * (h * grow), Color{0.97f, 0.95f, 0.88f, 1}, {-20, 0, 10});
    } else if (part == "snout") {
        s.Add("Snout", MeshShape::Cylinder, a.head + Vec3{0, -h * 0.12f, h * 0.52f},
              Vec3{0.34f, 0.28f, 0.26f} * h, Shade(body, 1.3f), {90, 0, 0});
    } else if (part == "beak") {
        s.Add("Beak", MeshShape::Cone, a.head + Vec3{0, -h * 0.05f, h * 0.58f}, Vec3{0.24f, 0.4f, 0.2f} * h,
              Color{0.98f, 0.72f, 0.2f, 1}, {90, 0, 0});
    } else if (part == "cheeks") {
        s.Pair("Cheek", MeshShape::Sphere, a.head + Vec3{-h * 0.34f, -h * 0.14f, h * 0.3f},
               Vec3{0.18f, 0.14f, 0.08f} * h, Color{0.96f, 0.4f, 0.35f, 1});
    } else if (part == "gem") {
        s.Add("Gem", MeshShape::Sphere, a.head + Vec3{0, h * 0.3f, h * 0.38f}, Vec3{0.14f, 0.16f, 0.1f} * h,
              glow);
    } else if (part == "throat") {
        s.Add("Throat", MeshShape::Sphere, a.head + Vec3{0, -h * 0.42f, h * 0.2f},
              Vec3{0.55f, 0.35f, 0.45f} * h, Shade(accent, 1.3f));
    } else if (part == "whiskers") {
        s.Pair("Whisker", MeshShape::Capsule, a.head + Vec3{-h * 0.28f, -h * 0.12f, h * 0.45f},
               Vec3{0.04f, 0.3f, 0.04f} * h, accent, {60, 0, 50});
    } else if (part == "eye_stalks") {
        s.Pair("Stalk", MeshShape::Cylinder, top + Vec3{-h * 0.2f, h * 0.1f, 0}, Vec3{0.08f, 0.4f, 0.08f} * h,
               body, {0, 0, 15});
        s.Pair("StalkEye", MeshShape::Sphere, top + Vec3{-h * 0.26f, h * 0.32f, 0},
               Vec3{0.18f, 0.18f, 0.18f} * h, s.colours.eye);
    } else if (part == "antennae") {
        s.Pair("Antenna", MeshShape::Cylinder, top + Vec3{-h * 0.18f, h * 0.3f, 0},
               Vec3{0.04f, 0.6f, 0.04f} * h, Shade(body, 0.5f), {-15, 0, 20});
        s.Pair("AntennaTip", MeshShape::Sphere, top + Vec3{-h * 0.3f, h * 0.6f, -h * 0.08f},
               Vec3{0.14f, 0.14f, 0.14f} * h, glow);
    } else if (part == "leaves") {
        for (int i = 0; i < 3; ++i)
            s.Add("Leaf" + std::to_string(i), MeshShape::Sphere,
                  top + Vec3{h * 0.25f * static_cast<float>(i - 1), h * 0.18f, -h * 0.05f},
                  Vec3{0.18f, 0.55f, 0.1f} * (h * grow), Color{0.3f, 0.72f, 0.28f, 1},
                  {0, 0, -30 * static_cast<float>(i - 1)});
    } else if (part == "flower") {
        for (int i = 0; i < 5; ++i) {
            float angle = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 5;
            s.Add("Petal" + std::to_string(i), MeshShape::Sphere,
                  top + Vec3{std::cos(angle) * h * 0.2f, h * 0.05f, std::sin(angle) * h * 0.2f},
                  Vec3{0.22f, 0.1f, 0.22f} * h, accent);
        }
        s.Add("Pistil", MeshShape::Sphere, top + Vec3{0, h * 0.1f, 0}, Vec3{0.14f, 0.1f, 0.14f} * h,
              Color{1, 0.85f, 0.2f, 1});
    } else if (part == "cap") {
        s.Add("Cap", MeshShape::Sphere, a.head + Vec3{0, h * 0.35f, -h * 0.05f}, Vec3{1.5f, 0.7f, 1.5f} * h,
              accent);
    } else if (part == "spots") {
        const Vec3 back{0, a.backY, a.torso.z};
        for (int i = 0; i < 4; ++i)
            s.Add("Spot" + std::to_string(i), MeshShape::Sphere,
                  (s.look.plan == "plant" ? a.head + Vec3{0, h * 0.7f, 0} : back) +
                      Vec3{(i % 2 ? 0.14f : -0.14f), -0.02f * static_cast<float>(i),
                           0.18f - 0.12f * static_cast<float>(i)},
                  Vec3{0.14f, 0.05f, 0.14f}, s.look.plan == "plant" ? Color::White() : Shade(accent, 1.2f));
    } else if (part == "stripes") {
        for (int i = 0; i < 3; ++i)
            s.Add("Stripe" + std::to_string(i), MeshShape::Cylinder,
                  a.tailRoot + Vec3{0, 0, 0.12f + 0.18f * static_cast<float>(i) + 0.05f},
                  {a.torsoSize.x * 0.92f, 0.06f, a.torsoSize.y * 0.9f}, accent, {90, 0, 0});
    } else if (part == "shell") {
        s.Add("Shell", MeshShape::Sphere, Vec3{0, a.backY - 0.02f, a.torso.z - 0.04f},
              Vec3{a.torsoSize.x * 1.05f, a.torsoSize.y * 0.75f, a.torsoSize.z * 0.8f}, Shade(accent, 0.8f));
    } else if (part == "spiral") {
        for (int i = 0; i < 3; ++i)
            s.Add("Spiral" + std::to_string(i), MeshShape::Sphere,
                  Vec3{-0.41f, a.backY - 0.12f - 0.02f * static_cast<float>(i), -0.05f},
                  Vec3{0.06f, 0.5f - 0.14f * static_cast<float>(i), 0.5f - 0.14f * static_cast<float>(i)},
                  i % 2 ? Shade(accent, 1.3f) : Shade(accent, 0.65f));
    } else if (part == "spikes" || part == "quills") {
        const int count = part == "quills" ? 5 : 3 + s.look.stage;
        for (int i = 0; i < count; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(count - 1);
            s.Add((part == "quills" ? "Quill" : "Spike") + std::to_string(i), MeshShape::Cone,
                  Vec3{0, a.backY - 0.03f, a.torso.z + a.torsoSize.z * (0.3f - 0.6f * t)},
                  part == "quills" ? Vec3{0.07f, 0.45f, 0.07f} : Vec3{0.16f, 0.24f, 0.16f} * grow,
                  part == "quills" ? Shade(accent, 0.6f) : Shade(accent, 1.2f),
                  {part == "quills" ? -50.0f : -10.0f, 0, 0});
        }
    } else if (part == "armour") {
        s.Pair("Plate", MeshShape::Box,
               a.torso + Vec3{-a.torsoSize.x * 0.42f, a.torsoSize.y * 0.3f, a.torsoSize.z * 0.2f},
               Vec3{0.16f, 0.26f, 0.3f} * grow, Shade(accent, 0.85f), {0, 0, 20});
        s.Add("Chest", MeshShape::Box, a.torso + Vec3{0, 0, a.torsoSize.z * 0.42f},
              Vec3{0.3f, 0.3f, 0.08f} * grow, Shade(accent, 0.85f));
    } else if (part == "fins") {
        s.Add("Dorsal", MeshShape::Cone, Vec3{0, a.backY + 0.08f, a.torso.z}, {0.06f, 0.32f * grow, 0.4f},
              accent, {-30, 0, 0});
        s.Pair("Fin", MeshShape::Sphere, a.torso + Vec3{-a.torsoSize.x * 0.52f, -0.02f, 0.05f},
               {0.04f, 0.18f, 0.3f}, accent, {0, 0, 40});
    } else if (part == "wings") {
        const float span = 0.55f * s.look.Build("wings") * grow;
        const bool insect = s.look.plan == "insect";
        const Color wing = insect ? Shade(s.colours.glow, 1.6f) : Shade(body, 0.82f);
        s.Joint("Shoulder", Vec3{-a.torsoSize.x * 0.3f, a.backY + 0.05f, a.torso.z}, 22, 0, 0.5f, true);
        s.Pair(
            "Wing", MeshShape::Sphere,
            Vec3{-span * 0.5f - a.torsoSize.x * 0.3f, a.backY + 0.05f, a.torso.z + (insect ? 0.05f : -0.05f)},
            {span, 0.05f, span * 0.6f}, wing, {0, 25, -25});
        s.Pair("WingTip", MeshShape::Sphere,
               Vec3{-span * 0.8f - a.torsoSize.x * 0.3f, a.backY + 0.22f, a.torso.z - 0.12f},
               {span * 0.5f, 0.04f, span * 0.35f}, insect ? Shade(accent, 1.3f) : accent, {0, 25, -35});
        s.Off();
    } else if (part == "claws") {
        s.Pair("Claw", MeshShape::Sphere, a.head + Vec3{-0.3f, -0.12f, 0.3f}, {0.22f, 0.14f, 0.3f},
               Shade(accent, 0.9f), {0, 20, 0});
        s.Pair("Pincer", MeshShape::Cone, a.head + Vec3{-0.28f, -0.1f, 0.48f}, {0.1f, 0.2f, 0.1f},
               Shade(accent, 0.7f), {80, 0, 0});
    } else if (part == "stinger") {
        s.Add("Sting", MeshShape::Capsule, a.tailRoot + Vec3{0, 0.18f, -0.05f}, {0.09f, 0.14f, 0.09f}, body,
              {-40, 0, 0});
        s.Add("Barb", MeshShape::Cone, a.tailRoot + Vec3{0, 0.4f, 0.05f}, {0.1f, 0.22f, 0.1f},
              Shade(accent, 0.6f), {40, 0, 0});
    } else if (part == "bell") {
        s.Add("Bell", MeshShape::Cone, a.torso + Vec3{0, -a.torsoSize.y * 0.5f - 0.02f, 0.1f},
              Vec3{0.45f, 0.35f, 0.45f} * grow, Color{0.9f, 0.75f, 0.3f, 1});
        s.Add("Clapper", MeshShape::Sphere, a.torso + Vec3{0, -a.torsoSize.y * 0.5f - 0.2f * grow, 0.1f},
              Vec3{0.1f, 0.1f, 0.1f} * grow, Shade(accent, 0.6f));
    } else if (part == "chimes") {
        for (int i = 0; i < 3; ++i)
            s.Add("Chime" + std::to_string(i), MeshShape::Cylinder,
                  a.torso + Vec3{0.16f * static_cast<float>(i - 1),
                                 -a.torsoSize.y * 0.5f - 0.05f * static_cast<float>(2 - std::abs(i - 1)),
                                 0.15f},
                  {0.07f, 0.3f + 0.06f * static_cast<float>(std::abs(i - 1)), 0.07f},
                  Color{0.8f, 0.85f, 0.92f, 1});
    } else if (part == "lantern") {
        s.Add("LanternStalk", MeshShape::Cylinder, top + Vec3{0, h * 0.25f, -h * 0.05f},
              {0.04f, 0.35f, 0.04f}, Shade(body, 0.5f));
        s.Add("Lantern", MeshShape::Sphere, top + Vec3{0, h * 0.5f, 0}, {0.22f, 0.26f, 0.22f}, glow);
    } else if (part.starts_with("tail_")) {
        const Vec3 root = a.tailRoot;
        if (part == "tail_short") {
            s.Add("Tail", MeshShape::Sphere, root + Vec3{0, 0.05f, -0.04f}, Vec3{0.18f, 0.16f, 0.2f} * grow,
                  accent);
        } else if (part == "tail_puff") {
            s.Add("Tail", MeshShape::Sphere, root + Vec3{0, 0.05f, -0.06f}, {0.32f, 0.3f, 0.3f},
                  Color::White());
        } else if (part == "tail_long") {
            s.Add("Tail", MeshShape::Capsule, root + Vec3{0, 0.22f, -0.22f}, {0.1f, 0.3f * grow, 0.1f}, body,
                  {-50, 0, 0});
            s.Add("TailTip", MeshShape::Sphere, root + Vec3{0, 0.45f * grow, -0.42f * grow},
                  {0.15f, 0.15f, 0.15f}, accent);
        } else if (part == "tail_flame") {
            const Vec3 tip = s.look.Has("tail_long") ? root + Vec3{0, 0.55f * grow, -0.45f * grow}
                                                     : root + Vec3{0, 0.2f, -0.12f};
            s.Add("Flame", MeshShape::Cone, tip, Vec3{0.3f, 0.5f, 0.3f} * grow, Color{1, 0.55f, 0.15f, 1},
                  {-25, 0, 0});
            s.Add("FlameCore", MeshShape::Cone, tip + Vec3{0, -0.04f, 0.04f},
                  Vec3{0.16f, 0.32f, 0.16f} * grow, Color{1, 0.9f, 0.35f, 1}, {-25, 0, 0});
        } else if (part == "tail_fan") {
            s.Add("TailFan", MeshShape::Sphere, root + Vec3{0, 0.08f, -0.2f}, Vec3{0.5f, 0.1f, 0.4f} * grow,
                  accent, {-20, 0, 0});
        } else if (part == "tail_bolt") {
            s.Add("Bolt0", MeshShape::Box, root + Vec3{0, 0.18f, -0.1f}, {0.06f, 0.3f, 0.1f}, accent,
                  {30, 0, 0});
            s.Add("Bolt1", MeshShape::Box, root + Vec3{0, 0.32f, -0.22f}, {0.06f, 0.1f, 0.32f}, accent,
                  {-20, 0, 0});
            s.Add("Bolt2", MeshShape::Box, root + Vec3{0, 0.48f, -0.3f}, {0.06f, 0.32f, 0.14f}, accent,
                  {25, 0, 0});
        } else if (part == "tail_wisp") {
            s.Add("Wisp", MeshShape::Cone, root + Vec3{0, -0.1f, -0.2f}, {0.22f, 0.4f, 0.22f}, glow,
                  {200, 0, 0});
        }
    }
}

void Fit(ModelParts& parts, std::vector<ModelPivot>& pivots, const SpeciesLook& look) {
    float low = 1e9f, high = -1e9f;
    for (const ModelPart& part : parts) {
        float reach = part.shape == MeshShape::Capsule ? part.scale.y : part.scale.y * 0.5f;
        if (part.rotation != Vec3{})
            reach = std::max({part.scale.x, part.scale.y, part.scale.z}) *
                    (part.shape == MeshShape::Capsule ? 1.0f : 0.5f);
        low = std::min(low, part.position.y - reach);
        high = std::max(high, part.position.y + reach);
    }
    const bool floats = look.plan == "ghost" || look.plan == "fish";
    const float gap = floats ? 0.15f : 0;
    const float factor = look.height * (1 - gap) / std::max(high - low, 0.01f);
    const auto place = [&](Vec3 p) { return (p - Vec3{0, low, 0}) * factor + Vec3{0, gap * look.height, 0}; };
    for (ModelPart& part : parts) {
        part.position = place(part.position);
        part.scale *= factor;
    }
    for (ModelPivot& pivot : pivots)
        pivot.position = place(pivot.position);
}

} // namespace

ModelBody BuildBody(const SpeciesLook& look) {
    Sketch sketch(look);
    const std::string& plan = look.plan;
    if (plan == "quadruped")
        Quadruped(sketch);
    else if (plan == "biped")
        Biped(sketch);
    else if (plan == "bird")
        Bird(sketch);
    else if (plan == "serpent")
        Serpent(sketch);
    else if (plan == "fish")
        Fish(sketch);
    else if (plan == "blob")
        Blob(sketch);
    else if (plan == "plant")
        Plant(sketch);
    else if (plan == "shell")
        Shell(sketch);
    else if (plan == "insect")
        Insect(sketch);
    else
        Ghost(sketch);
    for (const std::string& part : look.parts)
        AddPart(sketch, part);
    Fit(sketch.parts, sketch.pivots, look);
    return {std::move(sketch.parts), std::move(sketch.pivots)};
}

PlanMotion MotionOf(const SpeciesLook& look) {
    PlanMotion motion;
    const bool flies = look.plan == "ghost" || look.plan == "fish" || look.Has("wings");
    motion.hover = flies ? 0.08f * look.height : 0.03f * look.height;
    motion.reach = 0.45f * look.height;
    motion.fall = look.plan == "fish" ? 180 : 90;
    return motion;
}
