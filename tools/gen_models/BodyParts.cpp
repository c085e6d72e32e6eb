/*
 * Draws the named extras of a creature, such as horns, wings and tails, as primitive shapes added
 * to a sketch. AddPart gathers the head size, colours and stage growth into one Anchors and offers
 * the name to the head, back and tail functions in turn; the first that knows it draws it and ends
 * the search. Positions come from the sketch's anatomy, so a body plan has to fill that in before
 * a part is added. Sizes are in sketch units and get their final scale later.
 */
#include "tools/gen_models/BodyParts.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

// What every part is placed and coloured from.
struct Anchors {
    // A reference into the sketch, so an Anchors must not outlive the sketch it was made from.
    const Anatomy& a;
    float h;
    Color accent;
    Color body;
    Color glow;
    float grow;
    Vec3 top;
};

// Horns, ears, crests and what else sits on or about the head.
bool HeadPart(Sketch& s, const std::string& part, const Anchors& k) {
    // The names bind by position, so they must follow the order of the fields in Anchors.
    const auto& [a, h, accent, body, glow, grow, top] = k;
    if (part == "horns") {
        // Here and in the other Pair calls the position given is the one with negative x. The
        // factor h * 2 is 1 for a head of 0.5, so the horn is then 0.3 long at stage 1.
        s.Pair("Horn", MeshShape::Cone, top + Vec3{-h * 0.22f, h * 0.1f, -h * 0.05f},
               Vec3{0.12f, 0.3f, 0.12f} * (h * 2 * grow), Shade(accent, 1.25f), {-15, 0, 25});
    } else if (part == "horns_curl") {
        // Three balls step outwards and down from the side of the head: x goes -0.42h, -0.52h,
        // -0.62h and y goes 0.25h, 0.07h, -0.11h. The middle one sits further back, which bends
        // the row.
        for (int i = 0; i < 3; ++i)
            s.Pair("Curl" + std::to_string(i), MeshShape::Sphere,
                   a.head + Vec3{-h * (0.42f + 0.1f * static_cast<float>(i)),
                                 h * (0.25f - 0.18f * static_cast<float>(i)),
                                 -h * (0.05f + 0.12f * static_cast<float>(i % 2))},
                   Vec3{0.22f, 0.22f, 0.22f} * h, Shade(accent, 0.75f));
    } else if (part == "ears_pointed") {
        s.Pair("Ear", MeshShape::Cone, top + Vec3{-h * 0.28f, h * 0.08f, -h * 0.05f},
               Vec3{0.28f, 0.45f, 0.14f} * h, body, {0, 0, 18});
        // The inner ear is thinner but sits 0.07h further forward, so its front is at 0.05h
        // against 0.02h for the outer ear. Without that shift it would be buried.
        s.Pair("EarInner", MeshShape::Cone, top + Vec3{-h * 0.28f, h * 0.06f, h * 0.02f},
               Vec3{0.16f, 0.3f, 0.06f} * h, accent, {0, 0, 18});
    } else if (part == "ears_round") {
        s.Pair("Ear", MeshShape::Sphere, top + Vec3{-h * 0.33f, 0, -h * 0.05f}, Vec3{0.3f, 0.3f, 0.12f} * h,
               body);
        s.Pair("EarInner", MeshShape::Sphere, top + Vec3{-h * 0.33f, 0, 0.0f}, Vec3{0.18f, 0.18f, 0.06f} * h,
               accent);
    } else if (part == "ears_long") {
        // A capsule reaches scale.y to either side of its centre, so before the tilt this one runs
        // from 0.13h to 0.77h above top. The tip starts there, moved outwards and back to follow
        // the tilt.
        s.Pair("Ear", MeshShape::Capsule, top + Vec3{-h * 0.2f, h * 0.45f, -h * 0.1f},
               Vec3{0.16f, 0.32f, 0.1f} * h, body, {-10, 0, 12});
        s.Pair("EarTip", MeshShape::Sphere, top + Vec3{-h * 0.3f, h * 0.88f, -h * 0.16f},
               Vec3{0.15f, 0.22f, 0.1f} * h, accent);
    } else if (part == "ear_tufts") {
        s.Pair("Tuft", MeshShape::Cone, top + Vec3{-h * 0.3f, h * 0.05f, 0}, Vec3{0.18f, 0.35f, 0.1f} * h,
               accent, {0, 0, 30});
    } else if (part == "mane") {
        for (int i = 0; i < 6; ++i) {
            // Six balls at 60 degree steps stand in an upright ring around the head, set back by
            // 0.22h to leave the face free. The balls grow with the stage but the ring does not,
            // so later manes are denser.
            float angle = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 6;
            s.Add("Mane" + std::to_string(i), MeshShape::Sphere,
                  a.head + Vec3{std::cos(angle) * h * 0.45f, std::sin(angle) * h * 0.42f, -h * 0.22f},
                  Vec3{0.42f, 0.42f, 0.3f} * (h * grow), accent);
        }
    } else if (part == "crest") {
        // Going back over the head the cones get shorter and lean more: heights 0.4, 0.32, 0.24
        // (times h and grow) at tilts of -25, -45 and -65 degrees.
        for (int i = 0; i < 3; ++i)
            s.Add("Crest" + std::to_string(i), MeshShape::Cone,
                  top + Vec3{0, -h * 0.04f * static_cast<float>(i), -h * 0.22f * static_cast<float>(i)},
                  Vec3{0.08f, 0.4f - 0.08f * static_cast<float>(i), 0.22f} * (h * grow), accent,
                  {-25 - 20 * static_cast<float>(i), 0, 0});
    } else if (part == "crown") {
        for (int i = 0; i < 5; ++i) {
            // Five points at 72 degree steps, in a level ring this time: the sine goes to z, where
            // the mane puts it in y.
            float angle = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 5;
            s.Add("Crown" + std::to_string(i), MeshShape::Cone,
                  top + Vec3{std::cos(angle) * h * 0.25f, h * 0.05f, std::sin(angle) * h * 0.25f},
                  Vec3{0.12f, 0.32f, 0.12f} * (h * grow), Shade(accent, 1.2f));
        }
    } else if (part == "tusks") {
        // The ivory is a fixed colour and does not follow the creature's palette; the beak and
        // cheeks do the same.
        s.Pair("Tusk", MeshShape::Cone, a.head + Vec3{-h * 0.2f, -h * 0.3f, h * 0.42f},
               Vec3{0.08f, 0.25f, 0.08f} * (h * grow), Color{0.97f, 0.95f, 0.88f, 1}, {-20, 0, 10});
    } else if (part == "snout") {
        // The 90 degree turn about x lays the cylinder along z, so scale.y is its depth. It runs
        // from 0.38h to 0.66h and so starts inside a head whose front is at 0.46h.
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
        // The eye colour is not carried in Anchors, so it is read from the sketch.
        s.Pair("StalkEye", MeshShape::Sphere, top + Vec3{-h * 0.26f, h * 0.32f, 0},
               Vec3{0.18f, 0.18f, 0.18f} * h, s.colours.eye);
    } else if (part == "antennae") {
        s.Pair("Antenna", MeshShape::Cylinder, top + Vec3{-h * 0.18f, h * 0.3f, 0},
               Vec3{0.04f, 0.6f, 0.04f} * h, Shade(body, 0.5f), {-15, 0, 20});
        s.Pair("AntennaTip", MeshShape::Sphere, top + Vec3{-h * 0.3f, h * 0.6f, -h * 0.08f},
               Vec3{0.14f, 0.14f, 0.14f} * h, glow);
    } else if (part == "leaves") {
        // With i - 1 running over -1, 0, 1 the leaves stand at -0.25h, 0 and 0.25h and lean 30, 0
        // and -30 degrees, a fan around the middle one.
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
        // Sits 0.05h above the ring of petals so that it shows in the middle of them.
        s.Add("Pistil", MeshShape::Sphere, top + Vec3{0, h * 0.1f, 0}, Vec3{0.14f, 0.1f, 0.14f} * h,
              Color{1, 0.85f, 0.2f, 1});
    } else if (part == "cap") {
        // At 0.7h tall and centred 0.35h up, the cap reaches from the middle of the head to 0.7h
        // above it. BackPart puts a plant's spots at that height, so a change here has to be made
        // there too.
        s.Add("Cap", MeshShape::Sphere, a.head + Vec3{0, h * 0.35f, -h * 0.05f}, Vec3{1.5f, 0.7f, 1.5f} * h,
              accent);
    } else if (part == "lantern") {
        // The offsets follow the head size, but the stalk and the lantern keep fixed sizes.
        s.Add("LanternStalk", MeshShape::Cylinder, top + Vec3{0, h * 0.25f, -h * 0.05f},
              {0.04f, 0.35f, 0.04f}, Shade(body, 0.5f));
        s.Add("Lantern", MeshShape::Sphere, top + Vec3{0, h * 0.5f, 0}, {0.22f, 0.26f, 0.22f}, glow);
    } else {
        // Nothing has been drawn at this point, so AddPart can offer the name to the next
        // function.
        return false;
    }
    return true;
}

// Markings, shells, spikes, fins, wings and what hangs below the body.
bool BackPart(Sketch& s, const std::string& part, const Anchors& k) {
    const auto& [a, h, accent, body, glow, grow, top] = k;
    if (part == "spots") {
        const Vec3 back{0, a.backY, a.torso.z};
        // The spots zigzag from front to back: x alternates between -0.14 and 0.14 while z goes
        // 0.18, 0.06, -0.06, -0.18, each 0.02 lower than the last. On a plant they are white and
        // lie on top of the head, at the height of the "cap" part, instead of on the back.
        for (int i = 0; i < 4; ++i)
            s.Add("Spot" + std::to_string(i), MeshShape::Sphere,
                  (s.look.plan == "plant" ? a.head + Vec3{0, h * 0.7f, 0} : back) +
                      Vec3{(i % 2 ? 0.14f : -0.14f), -0.02f * static_cast<float>(i),
                           0.18f - 0.12f * static_cast<float>(i)},
                  Vec3{0.14f, 0.05f, 0.14f}, s.look.plan == "plant" ? Color::White() : Shade(accent, 1.2f));
    } else if (part == "stripes") {
        // Thin bands around the body at 0.17, 0.35 and 0.53 in front of the tail root. After the
        // 90 degree turn the 0.06 is the thickness along z and the third number is the height,
        // which is why that one comes from torsoSize.y.
        for (int i = 0; i < 3; ++i)
            s.Add("Stripe" + std::to_string(i), MeshShape::Cylinder,
                  a.tailRoot + Vec3{0, 0, 0.12f + 0.18f * static_cast<float>(i) + 0.05f},
                  {a.torsoSize.x * 0.92f, 0.06f, a.torsoSize.y * 0.9f}, accent, {90, 0, 0});
    } else if (part == "shell") {
        s.Add("Shell", MeshShape::Sphere, Vec3{0, a.backY - 0.02f, a.torso.z - 0.04f},
              Vec3{a.torsoSize.x * 1.05f, a.torsoSize.y * 0.75f, a.torsoSize.z * 0.8f}, Shade(accent, 0.8f));
    } else if (part == "spiral") {
        // Discs of 0.5, 0.36 and 0.22 in dark, light, dark, on the negative x side alone. The
        // -0.41 is half the 0.82 width of the dome in the "shell" plan, so the two have to change
        // together.
        for (int i = 0; i < 3; ++i)
            s.Add("Spiral" + std::to_string(i), MeshShape::Sphere,
                  Vec3{-0.41f, a.backY - 0.12f - 0.02f * static_cast<float>(i), -0.05f},
                  Vec3{0.06f, 0.5f - 0.14f * static_cast<float>(i), 0.5f - 0.14f * static_cast<float>(i)},
                  i % 2 ? Shade(accent, 1.3f) : Shade(accent, 0.65f));
    } else if (part == "spikes" || part == "quills") {
        // Spikes gain one with each stage, four at stage 1, while quills stay at five. The count
        // must be above 1, because count - 1 is the divisor below.
        const int count = part == "quills" ? 5 : 3 + s.look.stage;
        for (int i = 0; i < count; ++i) {
            // Runs from 0 at the front to 1 at the back, which spreads the row over the middle 60
            // percent of the torso: four spikes stand at 0.3, 0.1, -0.1 and -0.3 of its length. In
            // the size below, grow applies to spikes and not to quills.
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
        // Among the fins only the height of the dorsal one grows with the stage.
        s.Add("Dorsal", MeshShape::Cone, Vec3{0, a.backY + 0.08f, a.torso.z}, {0.06f, 0.32f * grow, 0.4f},
              accent, {-30, 0, 0});
        s.Pair("Fin", MeshShape::Sphere, a.torso + Vec3{-a.torsoSize.x * 0.52f, -0.02f, 0.05f},
               {0.04f, 0.18f, 0.3f}, accent, {0, 0, 40});
    } else if (part == "wings") {
        // The span is scaled by both the look's own proportion and the stage, and the offsets
        // below are built from it so that the pieces stay together at any size.
        const float span = 0.55f * s.look.Build("wings") * grow;
        const bool insect = s.look.plan == "insect";
        const Color wing = insect ? Shade(s.colours.glow, 1.6f) : Shade(body, 0.82f);
        // The pivot lies at 0.3 of the torso width. The wing's centre is half a span further out,
        // so before its tilt the inner edge meets the pivot. Both wing shapes are drawn between
        // this call and Off.
        s.Joint("Shoulder", Vec3{-a.torsoSize.x * 0.3f, a.backY + 0.05f, a.torso.z}, 22, 0, 0.5f, true);
        s.Pair(
            "Wing", MeshShape::Sphere,
            Vec3{-span * 0.5f - a.torsoSize.x * 0.3f, a.backY + 0.05f, a.torso.z + (insect ? 0.05f : -0.05f)},
            {span, 0.05f, span * 0.6f}, wing, {0, 25, -25});
        // Centred at 0.8 of the span and half a span wide, so before the tilts it covers 0.55 to
        // 1.05 and overlaps the outer part of the wing.
        s.Pair("WingTip", MeshShape::Sphere,
               Vec3{-span * 0.8f - a.torsoSize.x * 0.3f, a.backY + 0.22f, a.torso.z - 0.12f},
               {span * 0.5f, 0.04f, span * 0.35f}, insect ? Shade(accent, 1.3f) : accent, {0, 25, -35});
        s.Off();
    } else if (part == "claws") {
        // Claws are placed by fixed distances from the head and do not follow its size or the
        // stage.
        s.Pair("Claw", MeshShape::Sphere, a.head + Vec3{-0.3f, -0.12f, 0.3f}, {0.22f, 0.14f, 0.3f},
               Shade(accent, 0.9f), {0, 20, 0});
        s.Pair("Pincer", MeshShape::Cone, a.head + Vec3{-0.28f, -0.1f, 0.48f}, {0.1f, 0.2f, 0.1f},
               Shade(accent, 0.7f), {80, 0, 0});
    } else if (part == "stinger") {
        s.Add("Sting", MeshShape::Capsule, a.tailRoot + Vec3{0, 0.18f, -0.05f}, {0.09f, 0.14f, 0.09f}, body,
              {-40, 0, 0});
        // Stands above the sting and leans the other way, 40 against -40 degrees, which gives the
        // tail its hook.
        s.Add("Barb", MeshShape::Cone, a.tailRoot + Vec3{0, 0.4f, 0.05f}, {0.1f, 0.22f, 0.1f},
              Shade(accent, 0.6f), {40, 0, 0});
    } else if (part == "bell") {
        s.Add("Bell", MeshShape::Cone, a.torso + Vec3{0, -a.torsoSize.y * 0.5f - 0.02f, 0.1f},
              Vec3{0.45f, 0.35f, 0.45f} * grow, Color{0.9f, 0.75f, 0.3f, 1});
        // The drop is multiplied by grow as the bell's height is, so the clapper stays at the
        // mouth: at stage 1 its centre is 0.2 below the torso and the rim 0.195.
        s.Add("Clapper", MeshShape::Sphere, a.torso + Vec3{0, -a.torsoSize.y * 0.5f - 0.2f * grow, 0.1f},
              Vec3{0.1f, 0.1f, 0.1f} * grow, Shade(accent, 0.6f));
    } else if (part == "chimes") {
        // The outer chimes are 0.36 long and the middle one 0.30, hung 0.05 lower.
        for (int i = 0; i < 3; ++i)
            s.Add("Chime" + std::to_string(i), MeshShape::Cylinder,
                  a.torso + Vec3{0.16f * static_cast<float>(i - 1),
                                 -a.torsoSize.y * 0.5f - 0.05f * static_cast<float>(2 - std::abs(i - 1)),
                                 0.15f},
                  {0.07f, 0.3f + 0.06f * static_cast<float>(std::abs(i - 1)), 0.07f},
                  Color{0.8f, 0.85f, 0.92f, 1});
    } else {
        return false;
    }
    return true;
}

// The tails, from the root of the tail.
bool TailPart(Sketch& s, const std::string& part, const Anchors& k) {
    const auto& [a, h, accent, body, glow, grow, top] = k;
    // The tail root is supplied by the body plan, so one tail design fits plans of different
    // shapes.
    const Vec3 root = a.tailRoot;
    if (part == "tail_short") {
        s.Add("Tail", MeshShape::Sphere, root + Vec3{0, 0.05f, -0.04f}, Vec3{0.18f, 0.16f, 0.2f} * grow,
              accent);
    } else if (part == "tail_puff") {
        s.Add("Tail", MeshShape::Sphere, root + Vec3{0, 0.05f, -0.06f}, {0.32f, 0.3f, 0.3f}, Color::White());
    } else if (part == "tail_long") {
        s.Add("Tail", MeshShape::Capsule, root + Vec3{0, 0.22f, -0.22f}, {0.1f, 0.3f * grow, 0.1f}, body,
              {-50, 0, 0});
        // Both offsets are multiplied by grow because the capsule lengthens with it; otherwise the
        // tip would sink into a longer tail.
        s.Add("TailTip", MeshShape::Sphere, root + Vec3{0, 0.45f * grow, -0.42f * grow},
              {0.15f, 0.15f, 0.15f}, accent);
    } else if (part == "tail_flame") {
        // The flame goes to the end of a long tail if the look has one and close to the body if
        // not. It asks the look and not the shapes drawn so far, so the order of the two parts in
        // the list does not matter.
        const Vec3 tip = s.look.Has("tail_long") ? root + Vec3{0, 0.55f * grow, -0.45f * grow}
                                                 : root + Vec3{0, 0.2f, -0.12f};
        s.Add("Flame", MeshShape::Cone, tip, Vec3{0.3f, 0.5f, 0.3f} * grow, Color{1, 0.55f, 0.15f, 1},
              {-25, 0, 0});
        // Smaller and moved slightly forward and down, so the yellow core shows against the
        // orange.
        s.Add("FlameCore", MeshShape::Cone, tip + Vec3{0, -0.04f, 0.04f}, Vec3{0.16f, 0.32f, 0.16f} * grow,
              Color{1, 0.9f, 0.35f, 1}, {-25, 0, 0});
    } else if (part == "tail_fan") {
        s.Add("TailFan", MeshShape::Sphere, root + Vec3{0, 0.08f, -0.2f}, Vec3{0.5f, 0.1f, 0.4f} * grow,
              accent, {-20, 0, 0});
    } else if (part == "tail_bolt") {
        // Three boxes climb back from the root at heights 0.18, 0.32 and 0.48. The middle one is
        // long in z and the others long in y, which makes the zigzag.
        s.Add("Bolt0", MeshShape::Box, root + Vec3{0, 0.18f, -0.1f}, {0.06f, 0.3f, 0.1f}, accent, {30, 0, 0});
        s.Add("Bolt1", MeshShape::Box, root + Vec3{0, 0.32f, -0.22f}, {0.06f, 0.1f, 0.32f}, accent,
              {-20, 0, 0});
        s.Add("Bolt2", MeshShape::Box, root + Vec3{0, 0.48f, -0.3f}, {0.06f, 0.32f, 0.14f}, accent,
              {25, 0, 0});
    } else if (part == "tail_wisp") {
        // A turn of 180 degrees would point the cone straight down; the further 20 swing its point
        // backwards.
        s.Add("Wisp", MeshShape::Cone, root + Vec3{0, -0.1f, -0.2f}, {0.22f, 0.4f, 0.22f}, glow, {200, 0, 0});
    } else {
        return false;
    }
    return true;
}

} // namespace

// A name belongs to one of the three groups, so a new part needs a branch in just one function and
// a name not used in the others. The growth factor is 1, 1.25 and 1.5 for stages 1 to 3. The top
// anchor is 0.42 of the head size above its centre, a little inside a head of 0.92 height, so that
// what stands on it leaves no gap.
bool AddPart(Sketch& s, const std::string& part) {
    const Anatomy& a = s.at;
    const Anchors anchors{a,
                          a.headSize,
                          s.colours.accent,
                          s.colours.body,
                          s.colours.glow,
                          1 + 0.25f * static_cast<float>(s.look.stage - 1),
                          a.head + Vec3{0, a.headSize * 0.42f, 0}};
    // The || stops at the first function that returns true, so a part is drawn once.
    return HeadPart(s, part, anchors) || BackPart(s, part, anchors) || TailPart(s, part, anchors);
}
