#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>

// The shaped pieces the world map is built of, each a scene node as prefab JSON, standing on the
// ground at (x, z).
namespace pieces {

using json = nlohmann::json;
using V3 = std::array<float, 3>;

json Node(const std::string& name, V3 position, json children = json::array());
json Mesh(const std::string& name, const std::string& shape, V3 position, V3 scale, const std::string& color,
          V3 rotation = {0, 0, 0});
// A mesh that also blocks the way (and the camera).
json Solid(const std::string& name, const std::string& shape, V3 position, V3 scale, const std::string& color,
           V3 rotation = {0, 0, 0});
// A flat sheet of water: drawn at its own low height, it blocks the way up to knee height, above
// the walkable surface that lies a little over the ground.
json Water(const std::string& name, V3 position, V3 scale, const std::string& color);

// A small deterministic generator, so one data file always makes the same map.
class Random {
public:
    explicit Random(uint32_t seed) : m_State(seed * 2654435761u + 1) {}
    float Next();
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t m_State;
};

json House(const std::string& name, float x, float z, float width, float depth, float rotation,
           const std::string& wall, const std::string& roof, float ground);
json Tree(const std::string& name, const std::string& kind, float x, float z, float scale, float ground);
json Rock(const std::string& name, float x, float z, float size, float ground, Random& random);
json Hill(const std::string& name, float x, float z, float radius, float height, float ground);
json FenceLine(const std::string& name, float x0, float z0, float x1, float z1, float ground);
json Wall(const std::string& name, const std::string& kind, float x0, float z0, float x1, float z1,
          float ground, Random& random);
json PathSegment(const std::string& name, float x0, float z0, float x1, float z1, float width, float ground);
json SealStone(const std::string& name, float x, float z, float ground);
json Bridge(const std::string& name, float x0, float z0, float x1, float z1, float ground);

} // namespace pieces
