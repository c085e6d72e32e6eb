#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

#include <array>

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), the layout OpenGL takes as is.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vec3 t);
    static Matrix4 Rotation(const Quaternion& q);
    static Matrix4 Scale(Vec3 s);
    static Matrix4 TRS(Vec3 t, const Quaternion& r, Vec3 s);
    // Left-handed perspective looking down +z, depth mapped to -1..1.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }
    Matrix4 operator*(const Matrix4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    // Inverse of a rotation-translation-scale matrix without shear.
    Matrix4 InverseAffine() const;
    Vec3 GetTranslation() const { return {m[12], m[13], m[14]}; }
};

} // namespace engine
