#pragma once

#include "base/Vec3.h"

// Rotations in a left-handed, y-up frame; Euler angles in degrees applied z, then x, then y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static Quaternion Identity() { return {}; }
    static Quaternion FromEuler(Vec3 degrees);
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    // The rotation (with no roll) that turns +z to the direction.
    static Quaternion LookRotation(Vec3 forward);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    Vec3 ToEuler() const;
    Quaternion operator*(const Quaternion& o) const;
    Vec3 Rotate(Vec3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};
