/*
 * Builds scenery as JSON scene nodes: a piece gathers its shapes in a parts array and passes it to
 * Node, which places the group on the ground. Coordinates inside such a group are relative to its
 * foot, with y = 0 at ground level. Mesh makes the drawn shape, and Solid and Water append a box
 * collider to what Mesh returns, so a shape from Mesh alone has none. Fences, walls and paths are
 * laid along local z about their middle, then turned by the yaw between their end points. Pieces
 * that vary advance the caller's Random, so the order of calls affects their look.
 */
#include "WorldPieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pieces {

namespace {

// Multiplying by this turns radians into degrees and dividing does the reverse; the nodes carry
// degrees while the cmath functions work in radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

json Vector(V3 v) {
    return json::array({v[0], v[1], v[2]});
}

// The angle is measured from +z towards +x, hence dx before dz: (0, 1) gives 0, (1, 0) gives 90
// and (0, -1) gives 180. Two equal points give 0.
float YawAlong(float dx, float dz) {
    return std::atan2(dx, dz) * kDegrees;
}

// The disc spans 0.010 to 0.020 above the ground, so its top clears a path strip, which ends at
// 0.017. Inside a group the caller passes ground 0, because the group's node already carries the
// height.
json GroundShadow(float x, float z, float radius, float ground) {
    return Mesh("Shadow", "Cylinder", {x, ground + 0.015f, z}, {radius * 2, 0.01f, radius * 2}, "#4C7040FF");
}

} // namespace

// The state wraps modulo 2^32 by unsigned arithmetic. Dropping the low 8 bits leaves 24, which a
// float holds exactly, so the result runs from 0 up to but not including 1. Each call moves the
// sequence on, so an added or removed draw changes everything drawn after it.
float Random::Next() {
    m_State = m_State * 1664525u + 1013904223u;
    return static_cast<float>(m_State >> 8) / static_cast<float>(1u << 24);
}

json Node(const std::string& name, V3 position, json children) {
    json node = {{"name", name}, {"position", Vector(position)}};
    // An empty group gets no "children" key at all, so code that reads the node back must allow
    // for its absence.
    if (!children.empty())
        node["children"] = std::move(children);
    return node;
}

// The shapes are laid out as unit shapes about their centre: a box of height h that stands on the
// ground has y = h / 2. The colour is "#RRGGBBAA", alpha included. The components are a list even
// for one entry, since Solid and Water append to it.
json Mesh(const std::string& name, const std::string& shape, V3 position, V3 scale, const std::string& color,
          V3 rotation) {
    json node = {
        {"name", name},
        {"position", Vector(position)},
        {"scale", Vector(scale)},
        {"components", json::array({{{"type", "MeshRenderer"}, {"shape", shape}, {"color", color}}})}};
    // A missing "rotation" means no turn; callers such as House add the key afterwards on a node
    // that was made without it.
    if (rotation != V3{0, 0, 0})
        node["rotation"] = Vector(rotation);
    return node;
}

json Solid(const std::string& name, const std::string& shape, V3 position, V3 scale, const std::string& color,
           V3 rotation) {
    json node = Mesh(name, shape, position, scale, color, rotation);
    // The collider has no centre or size of its own, unlike the one in Water, which states both to
    // reach above the drawn shape.
    node["components"].push_back({{"type", "BoxCollider"}});
    return node;
}

json Water(const std::string& name, V3 position, V3 scale, const std::string& color) {
    json node = Mesh(name, "Box", position, scale, color);
    // The collider is given in the node's local units, so a height of 0.8 is divided by the
    // vertical scale, which must not be zero. With scale 0.25 the reach is 3.2 and the centre 1.1,
    // so it runs from -0.5, the underside of the sheet, to 2.7. For a sheet centred 0.08 below the
    // ground that ends 0.595 above it.
    const float reach = 0.8f / scale[1];
    node["components"].push_back({{"type", "BoxCollider"},
                                  {"center", Vector({0, reach / 2 - 0.5f, 0})},
                                  {"size", Vector({1, reach, 1})}});
    return node;
}

// The front is the -z side: door, step and windows sit at -depth / 2, and rotation turns the
// finished house about its middle. Only the walls block the way. Width and depth are those of the
// walls; the roof reaches past them.
json House(const std::string& name, float x, float z, float width, float depth, float rotation,
           const std::string& wall, const std::string& roof, float ground) {
    const float height = 2.4f;
    const float pitch = 35.0f;
    // The ridge stands this far above the wall tops. A depth of 6 gives 3 * tan(35) = 2.10, so the
    // ridge is at about 4.5.
    const float rise = depth / 2 * std::tan(pitch / kDegrees);
    // Length of one roof slab along its slope, with 0.35 extra shared between the overhang at the
    // eaves and the overlap at the ridge. A depth of 6 gives 3 / cos(35) + 0.35 = 4.01.
    const float slope = depth / 2 / std::cos(pitch / kDegrees) + 0.35f;
    json parts = json::array();
    parts.push_back(Mesh("Shadow", "Box", {0, 0.015f, 0}, {width + 1.2f, 0.01f, depth + 1.2f}, "#4C7040FF"));
    parts.push_back(Solid("Walls", "Box", {0, height / 2, 0}, {width, height, depth}, wall));
    parts.push_back(Mesh("Base", "Box", {0, 0.15f, 0}, {width + 0.2f, 0.3f, depth + 0.2f}, "#8A8478FF"));
    parts.push_back(
        Mesh("Gable", "Box", {0, height + rise / 2 - 0.05f, 0}, {width - 0.05f, rise, depth * 0.5f}, wall));
    // A slab is centred on the midpoint of its slope, a quarter of the depth from the ridge line
    // and half the rise up. The two halves have opposite pitch so that they meet at the top.
    parts.push_back(Mesh("RoofFront", "Box", {0, height + rise / 2, -depth / 4}, {width + 0.6f, 0.18f, slope},
                         roof, {-pitch, 0, 0}));
    parts.push_back(Mesh("RoofBack", "Box", {0, height + rise / 2, depth / 4}, {width + 0.6f, 0.18f, slope},
                         roof, {pitch, 0, 0}));
    parts.push_back(
        Mesh("Ridge", "Box", {0, height + rise + 0.05f, 0}, {width + 0.7f, 0.16f, 0.16f}, "#4A2A1AFF"));
    parts.push_back(Mesh("Chimney", "Box", {width / 3, height + rise * 0.7f, depth / 5}, {0.45f, 1.3f, 0.45f},
                         "#7A7068FF"));
    parts.push_back(Mesh("Door", "Box", {0, 0.8f, -depth / 2 - 0.03f}, {0.9f, 1.6f, 0.08f}, "#5A3A22FF"));
    parts.push_back(
        Mesh("Knob", "Sphere", {0.3f, 0.8f, -depth / 2 - 0.09f}, {0.08f, 0.08f, 0.08f}, "#E0C060FF"));
    parts.push_back(Mesh("Step", "Box", {0, 0.08f, -depth / 2 - 0.45f}, {1.4f, 0.16f, 0.6f}, "#9A948AFF"));
    for (int side : {-1, 1}) {
        const float wx = static_cast<float>(side) * width / 3.2f;
        const std::string suffix = side < 0 ? "L" : "R";
        parts.push_back(Mesh("WindowFrame" + suffix, "Box", {wx, 1.5f, -depth / 2 - 0.02f},
                             {0.72f, 0.62f, 0.05f}, "#F2E6C8FF"));
        // The pane is set 0.03 further out than its frame; at equal depth the two front faces
        // would coincide.
        parts.push_back(Mesh("Window" + suffix, "Box", {wx, 1.5f, -depth / 2 - 0.05f}, {0.56f, 0.46f, 0.05f},
                             "#8FC6E8FF"));
    }
    json house = Node(name, {x, ground, z}, std::move(parts));
    house["rotation"] = Vector({0, rotation, 0});
    return house;
}

// Each offset and size is multiplied by the scale, so a tree grows from its foot and stays on the
// ground at any scale. "reed" and "pine" have shapes of their own; any other kind gets the round
// crown.
json Tree(const std::string& name, const std::string& kind, float x, float z, float scale, float ground) {
    json parts = json::array();
    const float s = scale;
    if (kind == "reed") {
        for (int i = 0; i < 4; ++i) {
            // Steps of 1.7 radians, about 97 degrees, put the four stalks roughly a quarter turn
            // apart without a regular square.
            const float a = static_cast<float>(i) * 1.7f;
            parts.push_back(Mesh("Reed" + std::to_string(i), "Cylinder",
                                 {std::cos(a) * 0.3f * s, 0.6f * s, std::sin(a) * 0.3f * s},
                                 {0.06f * s, 1.2f * s, 0.06f * s}, i % 2 ? "#8C9A4AFF" : "#6E7E3AFF"));
        }
        parts.push_back(
            Mesh("Tuft", "Sphere", {0, 0.2f * s, 0}, {0.9f * s, 0.35f * s, 0.9f * s}, "#5E7A3AFF"));
        // Reeds leave before the shadow and the trunk are added, so they carry no collider and can
        // be walked through.
        return Node(name, {x, ground, z}, std::move(parts));
    }
    parts.push_back(GroundShadow(0, 0, 1.1f * s, 0));
    parts.push_back(
        Solid("Trunk", "Cylinder", {0, 1.0f * s, 0}, {0.4f * s, 2.0f * s, 0.4f * s}, "#6B4A2BFF"));
    if (kind == "pine") {
        parts.push_back(
            Mesh("Needles0", "Sphere", {0, 1.8f * s, 0}, {2.2f * s, 1.3f * s, 2.2f * s}, "#2E5A3AFF"));
        parts.push_back(
            Mesh("Needles1", "Sphere", {0, 2.7f * s, 0}, {1.6f * s, 1.2f * s, 1.6f * s}, "#35684AFF"));
        parts.push_back(
            Mesh("Needles2", "Sphere", {0, 3.5f * s, 0}, {0.9f * s, 1.1f * s, 0.9f * s}, "#3C7452FF"));
        parts.push_back(
            Mesh("Snow", "Sphere", {0, 3.95f * s, 0}, {0.5f * s, 0.35f * s, 0.5f * s}, "#F4F8FCFF"));
    } else {
        parts.push_back(
            Mesh("Crown0", "Sphere", {0, 2.8f * s, 0}, {2.4f * s, 2.0f * s, 2.4f * s}, "#3F7F35FF"));
        parts.push_back(Mesh("Crown1", "Sphere", {0.6f * s, 2.4f * s, 0.4f * s},
                             {1.6f * s, 1.4f * s, 1.6f * s}, "#4A9040FF"));
        parts.push_back(Mesh("Crown2", "Sphere", {-0.5f * s, 2.5f * s, -0.4f * s},
                             {1.5f * s, 1.3f * s, 1.5f * s}, "#35702EFF"));
    }
    return Node(name, {x, ground, z}, std::move(parts));
}

// Takes one draw, for the yaw of the stone; the collider sits on the same node as that yaw, while
// the chip and moss keep their places.
json Rock(const std::string& name, float x, float z, float size, float ground, Random& random) {
    json parts = json::array();
    parts.push_back(Solid("Stone", "Sphere", {0, 0.35f * size, 0}, {1.4f * size, 0.9f * size, 1.2f * size},
                          "#8A877EFF", {0, random.Range(0, 180), 0}));
    parts.push_back(Mesh("Chip", "Sphere", {0.6f * size, 0.2f * size, 0.3f * size},
                         {0.7f * size, 0.5f * size, 0.6f * size}, "#9C998FFF"));
    parts.push_back(Mesh("Moss", "Sphere", {-0.2f * size, 0.7f * size, 0},
                         {0.6f * size, 0.2f * size, 0.5f * size}, "#6E8A4AFF"));
    return Node(name, {x, ground, z}, std::move(parts));
}

// The spheres overlap into one mound whose highest point is exactly height: the top one is centred
// at 0.7 of it and reaches 0.3 further. The base is centred on the ground, so just its upper half
// shows.
json Hill(const std::string& name, float x, float z, float radius, float height, float ground) {
    json parts = json::array();
    parts.push_back(
        Mesh("Base", "Sphere", {0, 0, 0}, {radius * 2.2f, height * 1.2f, radius * 2.0f}, "#5E9448FF"));
    parts.push_back(Mesh("Shoulder", "Sphere", {radius * 0.2f, height * 0.35f, -radius * 0.1f},
                         {radius * 1.5f, height * 1.1f, radius * 1.4f}, "#6AA050FF"));
    parts.push_back(Mesh("Top", "Sphere", {-radius * 0.1f, height * 0.7f, radius * 0.1f},
                         {radius * 0.8f, height * 0.6f, radius * 0.8f}, "#78AC5AFF"));
    // An undrawn box stands in for the mound when blocking the way. For radius 10 and height 4 it
    // is 15 wide and deep and runs from the ground to 4, so the outer rim of the base lies outside
    // it.
    json body = {{"name", "Body"},
                 {"position", Vector({0, height / 2, 0})},
                 {"scale", Vector({radius * 1.5f, height, radius * 1.5f})},
                 {"components", json::array({{{"type", "BoxCollider"}}})}};
    parts.push_back(std::move(body));
    return Node(name, {x, ground, z}, std::move(parts));
}

json FenceLine(const std::string& name, float x0, float z0, float x1, float z1, float ground) {
    const float length = std::hypot(x1 - x0, z1 - z0);
    const float yaw = YawAlong(x1 - x0, z1 - z0);
    json parts = json::array();
    // Posts stand about 1.6 apart or a little more. A length of 10 gives 6 + 1 = 7 posts with gaps
    // of 10 / 6 = 1.67. The minimum of two puts a post at both ends and keeps posts - 1 from being
    // zero below.
    const int posts = std::max(2, static_cast<int>(length / 1.6f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(posts - 1);
        parts.push_back(Mesh("Post" + std::to_string(i), "Box", {0, 0.5f, (t - 0.5f) * length},
                             {0.14f, 1.0f, 0.14f}, "#6B4220FF"));
    }
    parts.push_back(Mesh("RailLow", "Box", {0, 0.35f, 0}, {0.07f, 0.1f, length}, "#8B5A2BFF"));
    parts.push_back(Mesh("RailHigh", "Box", {0, 0.8f, 0}, {0.07f, 0.1f, length}, "#8B5A2BFF"));
    json fence = Node(name, {(x0 + x1) / 2, ground, (z0 + z1) / 2}, std::move(parts));
    fence["rotation"] = Vector({0, yaw, 0});
    return fence;
}

// "water" gives a channel between banks; the other kinds fill the line with equal pieces. A kind
// that is neither "water", "wood" nor "ruin" becomes a row of rocks.
json Wall(const std::string& name, const std::string& kind, float x0, float z0, float x1, float z1,
          float ground, Random& random) {
    const float length = std::hypot(x1 - x0, z1 - z0);
    const float yaw = YawAlong(x1 - x0, z1 - z0);
    json parts = json::array();
    if (kind == "water") {
        parts.push_back(Water("Channel", {0, -0.08f, 0}, {3.0f, 0.25f, length}, "#3E7FA8FF"));
        // The banks overlap the edges of the channel by 0.05, as their inner sides are at 1.45 and
        // the channel is 1.5 wide on each side, so no gap opens between them.
        parts.push_back(Mesh("BankL", "Box", {-1.7f, 0.1f, 0}, {0.5f, 0.2f, length}, "#7A6A50FF"));
        parts.push_back(Mesh("BankR", "Box", {1.7f, 0.1f, 0}, {0.5f, 0.2f, length}, "#7A6A50FF"));
    } else {
        const float step = kind == "wood" ? 2.2f : 2.6f;
        // Rounding up keeps a piece no longer than the step: a ruin of length 10 gives ceil(3.85)
        // = 4 pieces of 2.5. The minimum of one avoids a division by zero when both ends are the
        // same point.
        const int count = std::max(1, static_cast<int>(std::ceil(length / step)));
        const float piece = length / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // Middle of the piece, measured from the middle of the wall: with 4 pieces of 2.5 the
            // values are -3.75, -1.25, 1.25 and 3.75.
            const float along = (static_cast<float>(i) + 0.5f) * piece - length / 2;
            const std::string index = std::to_string(i);
            if (kind == "wood") {
                // The hedge is the continuous barrier between the trunks; the extra 0.1 makes
                // neighbours overlap so that no seam can be slipped through.
                parts.push_back(
                    Solid("Hedge" + index, "Box", {0, 0.8f, along}, {1.4f, 1.6f, piece + 0.1f}, "#2E5A2AFF"));
                // Pieces 0, 3, 6 and so on are pines and the rest take the round crown. The ground
                // is 0 because the wall's node already stands at ground height.
                json tree = Tree("Tree" + index, i % 3 ? "oak" : "pine", random.Range(-0.4f, 0.4f), along,
                                 random.Range(0.9f, 1.3f), 0);
                parts.push_back(std::move(tree));
            } else if (kind == "ruin") {
                const float h = random.Range(1.4f, 3.4f);
                parts.push_back(
                    Solid("Block" + index, "Box", {0, h / 2, along}, {1.2f, h, piece + 0.05f}, "#77776EFF"));
                parts.push_back(Mesh("Crack" + index, "Box", {0.62f, h * 0.5f, along},
                                     {0.05f, h * 0.6f, 0.1f}, "#5A5A52FF"));
            } else {
                // Rocks are shifted and turned a little, which would open cracks between them, so
                // they overlap by 0.4, more than the straight blocks of a ruin.
                const float h = random.Range(3.0f, 5.5f);
                parts.push_back(Solid("Rock" + index, "Box", {random.Range(-0.3f, 0.3f), h / 2, along},
                                      {1.8f, h, piece + 0.4f}, i % 2 ? "#6E6253FF" : "#7D7060FF",
                                      {0, random.Range(-6, 6), 0}));
                parts.push_back(
                    Mesh("Cap" + index, "Sphere", {0, h, along}, {1.9f, 0.7f, piece * 0.9f}, "#6A8A4AFF"));
            }
        }
    }
    json wall = Node(name, {(x0 + x1) / 2, ground, (z0 + z1) / 2}, std::move(parts));
    wall["rotation"] = Vector({0, yaw, 0});
    return wall;
}

json PathSegment(const std::string& name, float x0, float z0, float x1, float z1, float width, float ground) {
    const float length = std::hypot(x1 - x0, z1 - z0);
    // The strip runs a quarter of its width past both ends, so that segments meeting at a bend
    // cover the corner: width 4 adds 1 at each end. Its top is 0.017 above the ground, over the
    // region sheets.
    json path = Mesh(name, "Box", {(x0 + x1) / 2, ground + 0.012f, (z0 + z1) / 2},
                     {width, 0.01f, length + width * 0.5f}, "#C8B088FF", {0, YawAlong(x1 - x0, z1 - z0), 0});
    return path;
}

json SealStone(const std::string& name, float x, float z, float ground) {
    json parts = json::array();
    parts.push_back(Mesh("Plinth", "Cylinder", {0, 0.15f, 0}, {1.8f, 0.3f, 1.8f}, "#9A948AFF"));
    parts.push_back(Mesh("Stone", "Box", {0, 1.4f, 0}, {0.8f, 2.2f, 0.5f}, "#6F86A6FF"));
    // The rune is sunk into the front face of the stone, which lies at -0.25, and stands out 0.06
    // from it.
    parts.push_back(Mesh("Rune", "Sphere", {0, 1.7f, -0.27f}, {0.35f, 0.35f, 0.08f}, "#7FF0FFFF"));
    parts.push_back(Mesh("Crown", "Sphere", {0, 2.6f, 0}, {0.5f, 0.3f, 0.4f}, "#8FA6C6FF"));
    return Node(name, {x, ground, z}, std::move(parts));
}

// Expects x0 < x1 and z0 < z1, as the differences are used directly as sizes. There is no yaw: the
// rails run along z on the two x sides, so the bridge is crossed in the z direction.
json Bridge(const std::string& name, float x0, float z0, float x1, float z1, float ground) {
    const float width = x1 - x0;
    const float length = z1 - z0;
    json parts = json::array();
    parts.push_back(Mesh("Deck", "Box", {0, 0.12f, 0}, {width, 0.12f, length}, "#9A6A3AFF"));
    for (int side : {-1, 1}) {
        const std::string suffix = side < 0 ? "L" : "R";
        const float rx = static_cast<float>(side) * (width / 2 - 0.1f);
        parts.push_back(Mesh("Rail" + suffix, "Box", {rx, 0.8f, 0}, {0.1f, 0.1f, length}, "#6B4220FF"));
        // Posts stand at the middle and at length / 2.2 either way; for a length of 11 that is 5,
        // half a unit in from the ends.
        for (int i = 0; i < 3; ++i)
            parts.push_back(Mesh("Post" + suffix + std::to_string(i), "Box",
                                 {rx, 0.45f, (static_cast<float>(i) - 1) * length / 2.2f},
                                 {0.14f, 0.8f, 0.14f}, "#6B4220FF"));
    }
    return Node(name, {(x0 + x1) / 2, ground, (z0 + z1) / 2}, std::move(parts));
}

} // namespace pieces
