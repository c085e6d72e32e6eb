/*
 * Builds rotations from an axis, Euler angles or a direction, and combines, applies and blends
 * them. FromEuler multiplies three AngleAxis turns, LookRotation goes through FromEuler, and
 * ToEuler undoes that order. Angles are degrees at the interface and radians inside.
 */
#include "base/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, hence the added turn: -90 becomes 270, and 450 becomes 90.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    Vec3 unit = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about y gives y and w of about 0.707.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromEuler(Vec3 degrees) {
    // The rightmost factor acts first, so the order of the product matters.
    return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
           AngleAxis(degrees.z, Vec3::Forward());
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * inverse(q) with two cross products; it holds for unit quaternions only.
Vec3 Quaternion::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Vec3 Quaternion::ToEuler() const {
    // Inverse of FromEuler's y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can exceed 1 slightly, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    // At a pitch near 90 degrees y and z turn about the same axis, so yaw takes both and roll is
    // 0: (90, 30, 10) comes back as (90, 20, 0).
    if (std::fabs(sinX) > 0.9999f) {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::LookRotation(Vec3 forward) {
    Vec3 f = forward.Normalized();
    if (f.Length() < 1e-6f)
        return Identity();
    float yaw = std::atan2(f.x, f.z) * kRadToDeg;
    // Positive pitch tips +z downwards, hence the minus: straight up gives -90.
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
    return FromEuler({pitch, yaw, 0});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    // For nearly equal rotations the sine nears 0, so the linear weights stay and the division is
    // avoided.
    if (dot < 0.9995f) {
        float angle = std::acos(dot);
        float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / length, r.y / length, r.z / length, r.w / length};
}
