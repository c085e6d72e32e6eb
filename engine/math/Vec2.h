/*
 * Treats a pair of floats as a plane vector, with operators that return new values and compound
 * forms built on them.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, so values that differ by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    // Component-wise product, for scaling sizes by anchors and pivots.
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float length = Length();
        // Lengths up to 1e-6 give a zero vector, which avoids dividing by almost nothing; callers
        // must allow for that result.
        return length > 1e-6f ? *this / length : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // The factor is not clamped: from 0 to 10, 0.25 gives 2.5 and 1.5 runs on to 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

} // namespace engine
