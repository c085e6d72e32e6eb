/*
 * Converts vectors and colours to and from their prefab JSON through the to_json and from_json
 * hooks that nlohmann::json finds by argument-dependent lookup. Malformed input throws, which
 * Prefab::Instantiate turns into a logged error and a null tree.
 */
#include "engine/prefab/JsonMath.h"

#include <stdexcept>

namespace engine {

namespace {

// Surplus elements are ignored: [1, 2, 3] read as a Vec2 gives 1 and 2, while [1] throws at index
// 1.
float Element(const nlohmann::json& json, size_t index) {
    if (!json.is_array() || json.size() <= index || !json[index].is_number())
        throw std::invalid_argument("expected an array of numbers, got " + json.dump());
    return json[index].get<float>();
}

} // namespace

void to_json(nlohmann::json& json, const Vec2& v) {
    json = nlohmann::json::array({v.x, v.y});
}
void from_json(const nlohmann::json& json, Vec2& v) {
    v = {Element(json, 0), Element(json, 1)};
}
void to_json(nlohmann::json& json, const Color& c) {
    json = c.ToHex();
}

void from_json(const nlohmann::json& json, Color& c) {
    // A value that is not a string ends in the same error as an unreadable one, and c keeps its
    // old value.
    auto parsed = json.is_string() ? Color::FromHex(json.get<std::string>()) : std::nullopt;
    if (!parsed)
        throw std::invalid_argument("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + json.dump());
    c = *parsed;
}

} // namespace engine

void to_json(nlohmann::json& json, const Vec3& v) {
    json = nlohmann::json::array({v.x, v.y, v.z});
}
void from_json(const nlohmann::json& json, Vec3& v) {
    v = {engine::Element(json, 0), engine::Element(json, 1), engine::Element(json, 2)};
}
