#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <nlohmann/json.hpp>

#include <string_view>

// How prefabs write vectors ([x, y], [x, y, z]) and colours ("#RRGGBB" or "#RRGGBBAA").
namespace engine {

void to_json(nlohmann::json& json, const Vec2& v);
void from_json(const nlohmann::json& json, Vec2& v);
void to_json(nlohmann::json& json, const Color& c);
void from_json(const nlohmann::json& json, Color& c);

// The member if present (and of a fitting type), else the value as it was.
template <class T> void ReadSetting(const nlohmann::json& settings, std::string_view key, T& value) {
    auto it = settings.find(key);
    if (it != settings.end() && !it->is_null())
        value = it->template get<T>();
}

} // namespace engine

// Beside the type they serve, so the library finds them: Vec3 is a base type.
void to_json(nlohmann::json& json, const Vec3& v);
void from_json(const nlohmann::json& json, Vec3& v);
