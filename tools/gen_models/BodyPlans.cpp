/*
 * Draws the basic body of each kind of creature and records its anatomy, the points and sizes that
 * later parts are attached to. DrawPlan looks up the plan's name and runs its function, which
 * turns the look's proportions into sizes, fills in s.at and adds the shapes. The shared face
 * helpers read s.at, so a plan must set it before calling them. Plans work in their own units,
 * with the ground near y 0 and the face towards +z; the final height is applied afterwards.
 */
#include "tools/gen_models/BodyPlans.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

// Layers white, pupil and highlight, each placed further forward than the last, or the white would
// hide the others: with size 1 the white ends 0.35 in front of the eye's centre and the pupil 0.5.
// Plans without a separate head call this directly and get the face on the torso.
void Eyes(Sketch& s) {
    const float size = s.at.headSize * 0.24f * s.look.Build("eyes");
    const Vec3 eye = s.at.head + Vec3{-s.at.headSize * 0.2f, s.at.headSize * 0.1f, s.at.headSize * 0.4f};
    s.Pair("Eye", MeshShape::Sphere, eye, {size, size * 1.15f, size * 0.7f}, Color::White());
    s.Pair("Pupil", MeshShape::Sphere, eye + Vec3{0, 0, size * 0.3f},
           {size * 0.55f, size * 0.7f, size * 0.4f}, s.colours.eye);
    s.Pair("Shine", MeshShape::Sphere, eye + Vec3{-size * 0.12f, size * 0.2f, size * 0.45f},
           {size * 0.2f, size * 0.2f, size * 0.1f}, Color::White());
}

// The head is slightly wider than it is tall or deep, and its eyes are placed from the same
// headSize, so they keep their place at any size.
void Head(Sketch& s) {
    const float h = s.at.headSize;
    s.Add("Head", MeshShape::Sphere, s.at.head, {h, h * 0.92f, h * 0.92f}, s.colours.body);
    Eyes(s);
}

// The nose is set at 0.56h, the front face of the muzzle (0.36h plus half of 0.4h), so that half
// of it sticks out.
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
    // The head grows 5 percent with each stage after the first, the legs below 12 percent in
    // width.
    const float head = 0.5f * s.look.Build("head") * (1 + 0.05f * static_cast<float>(s.look.stage - 1));
    const Vec3 torsoSize{0.62f * girth, 0.5f * girth * height, 0.9f * length};
    // The centre is 0.4 of the torso's height above the legs, not 0.5, so the torso sinks over the
    // leg tops and no gap shows. With factors of 1 the legs end at 0.42 and the torso starts at
    // 0.37.
    const Vec3 torso{0, legs + torsoSize.y * 0.4f, 0};
    // The values go in by position: head centre, head size, torso centre, torso size, tail root,
    // height of the back. The other plans fill it in the same order. The tail root lies just
    // inside the torso's rear so that tails join on to it.
    s.at = {torso + Vec3{0, torsoSize.y * 0.55f + head * 0.25f, torsoSize.z * 0.5f + head * 0.15f},
            head,
            torso,
            torsoSize,
            torso + Vec3{0, torsoSize.y * 0.2f, -torsoSize.z * 0.46f},
            torso.y + torsoSize.y * 0.5f};
    const float legWidth = 0.16f * girth * (1 + 0.12f * static_cast<float>(s.look.stage - 1));
    for (int i = 0; i < 2; ++i) {
        // The first pass makes the front legs and the second the back ones, at 0.3 of the torso
        // length either way.
        float z = (i == 0 ? 0.3f : -0.3f) * torsoSize.z;
        // The last two numbers are swapped between front and back, so the two pairs get opposite
        // settings.
        s.Joint(i == 0 ? "HipFront" : "HipBack", {-torsoSize.x * 0.34f, legs, z}, 28, i == 0 ? 0.0f : 0.5f,
                i == 0 ? 0.5f : 0.0f);
        // A capsule reaches scale.y to either side of its centre, so half the leg length as both
        // centre and scale fills the space from the ground to the hip.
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
    // As in the quadruped, the torso reaches below the hips, here by 0.05 of its height.
    const Vec3 torso{0, legs + torsoSize.y * 0.45f, 0};
    // The head centre is 0.38 of its size above the torso, less than its half height of 0.46, so
    // the two overlap and no neck is needed.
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
    // Uses the hip's last two numbers in reverse, so the arms are set opposite to the legs.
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
    // Girth sets both the width and the height here, so a wider bird is also taller.
    const Vec3 torsoSize{0.6f * girth, 0.62f * girth, 0.7f * length};
    const Vec3 torso{0, legs + torsoSize.y * 0.45f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.45f + head * 0.3f, torsoSize.z * 0.28f},
            head,
            torso,
            torsoSize,
            torso + Vec3{0, torsoSize.y * 0.05f, -torsoSize.z * 0.45f},
            torso.y + torsoSize.y * 0.5f};
    // The legs have a fixed orange and do not follow the palette.
    Color leg{0.95f, 0.7f, 0.25f, 1};
    s.Joint("Hip", {-torsoSize.x * 0.22f, legs, 0.02f}, 30, 0, 0.5f);
    // A cylinder spans scale.y in all, so it takes the full leg length where the capsule legs of
    // other plans take half.
    s.Pair("Leg", MeshShape::Cylinder, {-torsoSize.x * 0.22f, legs * 0.5f, 0.02f}, {0.05f, legs, 0.05f}, leg);
    s.Pair("Foot", MeshShape::Sphere, {-torsoSize.x * 0.22f, 0.02f, 0.06f}, {0.12f, 0.04f, 0.16f}, leg);
    s.Off();
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Breast", MeshShape::Sphere, torso + Vec3{0, -torsoSize.y * 0.05f, torsoSize.z * 0.2f},
          torsoSize.Scaled({0.75f, 0.75f, 0.65f}), s.colours.belly);
    // Folded wings are drawn unless the look names the "wings" part, which brings its own; without
    // the test such a bird would have two sets.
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
    // One more coil with each stage, six at stage 1, spread over the same length, so later
    // serpents look denser.
    const int segments = 5 + s.look.stage;
    const float radius = 0.3f * girth;
    Vec3 last;
    for (int i = 0; i < segments; ++i) {
        // Runs from 0 at the tail to 1 at the neck.
        float t = static_cast<float>(i) / static_cast<float>(segments - 1);
        // The coils swell and then thin out: 0.90 of the radius at the tail, 1.05 at about t =
        // 0.38 and 0.70 at the neck.
        float size = radius * (0.55f + 0.5f * std::sin(std::numbers::pi_v<float> * (0.25f + 0.65f * t)));
        // The sideways sway is one full sine wave, so it is zero at both ends and the head and
        // tail stay on the centre line. The t * t term keeps the rear near the ground and lifts
        // the front by up to 0.25.
        Vec3 at{0.22f * std::sin(t * 2 * std::numbers::pi_v<float>) * girth, size * 0.5f + t * t * 0.25f,
                (t - 0.7f) * 1.2f * length};
        s.Add("Coil" + std::to_string(i), MeshShape::Sphere, at, {size, size * 0.9f, size * 1.2f},
              i % 2 ? s.colours.body : Shade(s.colours.body, 0.9f));
        // After the loop this holds the foremost coil, from which the head, neck and back height
        // are placed. The anatomy therefore cannot be set before the coils are drawn.
        last = at;
    }
    const float head = 0.46f * s.look.Build("head") * girth;
    s.at = {last + Vec3{0, head * 0.55f + 0.12f, head * 0.25f},
            head,
            {0, radius, 0},
            {radius, radius, length},
            {0, radius * 0.3f, -1.12f * length},
            last.y + radius * 0.5f};
    // Bridges the distance between the last coil and the raised head.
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
    // There is no separate head: the head point lies inside the front of the torso, with a fixed
    // size, and serves to place the eyes and head parts.
    s.at = {torso + Vec3{0, 0.06f, torsoSize.z * 0.34f},
            0.5f,
            torso,
            torsoSize,
            torso + Vec3{0, 0, -torsoSize.z * 0.5f},
            torso.y + torsoSize.y * 0.5f};
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    s.Add("Belly", MeshShape::Sphere, torso + Vec3{0, -0.12f, 0.05f}, torsoSize.Scaled({0.8f, 0.6f, 0.85f}),
          s.colours.belly);
    // Turned on its side, so the 0.5 runs along the body and the 0.6 stands upright.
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
    // The torso is also the face, so the head size is taken from its width. With factors of 1 that
    // is 0.765, which puts the eyes at z 0.39 with the torso's front at 0.425.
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

// Only the head follows the proportions; root, stem and feet have fixed sizes. The head is drawn
// in the belly colour to set it off from the stem.
void Plant(Sketch& s) {
    const float head = 0.6f * s.look.Build("head");
    s.Add("Root", MeshShape::Sphere, {0, 0.14f, 0}, {0.55f, 0.3f, 0.55f}, Shade(s.colours.body, 0.7f));
    s.Pair("Foot", MeshShape::Sphere, {-0.2f, 0.06f, 0.12f}, {0.16f, 0.1f, 0.22f},
           Shade(s.colours.body, 0.6f));
    s.Add("Stem", MeshShape::Cylinder, {0, 0.42f, 0}, {0.3f, 0.5f, 0.3f}, s.colours.body);
    // The stem serves as the torso, so parts sized from the torso come out narrow on a plant. The
    // back height is near the top of the head.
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
    // The head has a fixed size. The back height of 0.7 * height matches the top of the dome,
    // which is at 0.36 + 0.34 = 0.70 for a height of 1, so back parts sit on the dome and not on
    // the low torso.
    s.at = {{0, 0.36f, torsoSize.z * 0.55f + 0.1f}, 0.42f,        torso, torsoSize,
            {0, 0.18f, -torsoSize.z * 0.5f},        0.7f * height};
    s.Joint("HipFront", {-0.3f, 0.16f, 0.25f * length}, 20, 0, 0.5f);
    s.Pair("Leg", MeshShape::Sphere, {-0.3f, 0.08f, 0.25f * length}, {0.2f, 0.16f, 0.24f}, s.colours.belly);
    // Follows the front joint directly, with a single Off after both pairs of legs.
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
    // The height of the hips; thorax, abdomen, head and tail root are measured from it, so taller
    // legs raise the whole body.
    const float lift = 0.3f * height;
    s.Add("Thorax", MeshShape::Sphere, {0, lift + 0.12f, 0.05f}, {0.38f * girth, 0.34f * girth, 0.4f},
          s.colours.body);
    s.Add("Abdomen", MeshShape::Sphere, {0, lift + 0.14f, -0.42f * length},
          {0.5f * girth, 0.44f * girth, 0.7f * length}, s.colours.body);
    for (int i = 0; i < 3; ++i) {
        // The middle pair swaps the last two numbers, so neighbouring legs get opposite settings.
        s.Joint("Hip" + std::to_string(i), {-0.26f * girth, lift, 0.18f - 0.14f * static_cast<float>(i)}, 20,
                i % 2 ? 0.5f : 0.0f, i % 2 ? 0.0f : 0.5f);
        // The lean of 30 degrees costs height, so the leg is made longer than a straight one: for
        // a lift of 0.3 the half length is 0.195, of which about 0.17 remains upright, enough to
        // span hip to ground.
        s.Pair("Leg" + std::to_string(i), MeshShape::Capsule,
               {-0.26f * girth, lift * 0.5f, 0.18f - 0.14f * static_cast<float>(i)},
               {0.05f, lift * 0.55f + 0.03f, 0.05f}, Shade(s.colours.body, 0.55f), {0, 0, -30});
        s.Off();
    }
    const float head = 0.36f * s.look.Build("head");
    // The abdomen is centred at -0.42 and 0.7 long, so subtracting 0.35 puts the tail root at its
    // rear end.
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
    // Raised well off the ground to leave room for the trail below.
    const Vec3 torso{0, 0.55f * height + torsoSize.y * 0.3f, 0};
    s.at = {torso + Vec3{0, torsoSize.y * 0.1f, torsoSize.z * 0.12f},
            torsoSize.x * 0.8f,
            torso,
            torsoSize,
            torso + Vec3{0, -torsoSize.y * 0.45f, 0},
            torso.y + torsoSize.y * 0.5f};
    s.Add("Torso", MeshShape::Sphere, torso, torsoSize, s.colours.body);
    // Turned upside down so that the body narrows downwards. With factors of 1 its top reaches
    // 0.66 and the torso's underside is at 0.40, so they overlap.
    s.Add("Trail", MeshShape::Cone, torso + Vec3{0, -torsoSize.y * 0.55f, -0.05f},
          {torsoSize.x * 0.8f, 0.6f * height, torsoSize.z * 0.8f}, Shade(s.colours.body, 0.85f), {180, 0, 0});
    s.Pair("Arm", MeshShape::Capsule, torso + Vec3{-torsoSize.x * 0.52f, -torsoSize.y * 0.1f, 0.05f},
           {0.12f, 0.16f, 0.12f}, s.colours.belly, {0, 0, -40});
    // Drawn straight on the torso, whose width gives the head size.
    Eyes(s);
}

// The parts a description may name, each placed from the anatomy.

} // namespace

// For an unknown name nothing is drawn and the anatomy is left as it was. A new plan needs an
// entry in this table. Some plan names are also compared as text elsewhere: "ghost" and "fish" for
// floating, "plant" for spots and "insect" for wings, so renaming one here means changing it
// there.
bool DrawPlan(Sketch& s) {
    // Built on the first call and shared by later ones.
    static const std::map<std::string, void (*)(Sketch&), std::less<>> plans{
        {"quadruped", Quadruped}, {"biped", Biped}, {"bird", Bird},   {"serpent", Serpent}, {"fish", Fish},
        {"blob", Blob},           {"plant", Plant}, {"shell", Shell}, {"insect", Insect},   {"ghost", Ghost}};
    auto plan = plans.find(s.look.plan);
    if (plan == plans.end())
        return false;
    plan->second(s);
    return true;
}
