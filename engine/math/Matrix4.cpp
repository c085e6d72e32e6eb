/*
 * Builds and combines transforms. Vectors are columns, so in a product the right-hand matrix acts
 * first, and TRS scales, then rotates, then moves. The point and direction methods read the top
 * three rows only, which suits affine matrices; a Perspective result also needs the fourth row and
 * a division by w.
 */
#include "engine/math/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::Translation(Vec3 t) {
    Matrix4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion; it is not normalised here, and another length would distort the axes.
Matrix4 Matrix4::Rotation(const Quaternion& q) {
    Matrix4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = 1 - 2 * (yy + zz);
    r.At(0, 1) = 2 * (xy - wz);
    r.At(0, 2) = 2 * (xz + wy);
    r.At(1, 0) = 2 * (xy + wz);
    r.At(1, 1) = 1 - 2 * (xx + zz);
    r.At(1, 2) = 2 * (yz - wx);
    r.At(2, 0) = 2 * (xz - wy);
    r.At(2, 1) = 2 * (yz + wx);
    r.At(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4 Matrix4::Scale(Vec3 s) {
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4 Matrix4::TRS(Vec3 t, const Quaternion& r, Vec3 s) {
    // Translation * Rotation * Scale without the two products: the scale sizes the rotation's
    // columns and the translation fills the last one.
    Matrix4 result = Rotation(r);
    const float scale[3] = {s.x, s.y, s.z};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result.m[column * 4 + row] *= scale[column];
    result.m[12] = t.x;
    result.m[13] = t.y;
    result.m[14] = t.z;
    return result;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 turns degrees into half the angle in radians: 90 degrees gives tan 45, so f
    // is 1.
    float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 r;
    // Clears the identity's last 1 as well, otherwise w would be z + 1.
    r.m = {};
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With planes at 1 and 3 these two terms are 2 and -3: z 1 gives -1 / 1 = -1, and z 3 gives 3
    // / 3 = 1.
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.At(3, 2) = 1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    // Each column of the product mixes this matrix's columns; written so the rows vectorise.
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        const float* factors = &o.m[column * 4];
        for (int row = 0; row < 4; ++row)
            r.m[column * 4 + row] = m[row] * factors[0] + m[4 + row] * factors[1] + m[8 + row] * factors[2] +
                                    m[12 + row] * factors[3];
    }
    return r;
}

Vec3 Matrix4::TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vec3 Matrix4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

Matrix4 Matrix4::InverseAffine() const {
    // Columns of the linear part are the scaled axes; inverting divides each by its squared length.
    Matrix4 r;
    for (int column = 0; column < 3; ++column) {
        float lengthSquared = 0;
        for (int row = 0; row < 3; ++row)
            lengthSquared += At(row, column) * At(row, column);
        // An axis scaled to 0 has no inverse and gives a zero row instead of infinity.
        float inverse = lengthSquared > 0 ? 1.0f / lengthSquared : 0.0f;
        // Writes the column as a row: an x axis of (2, 0, 0) becomes (0.5, 0, 0), as 2 / 4 is 0.5.
        for (int row = 0; row < 3; ++row)
            r.At(column, row) = At(row, column) * inverse;
    }
    Vec3 t = GetTranslation();
    // Needs the finished linear part: with that 0.5 and an x translation of 6 the new one is -3,
    // so x 1 goes to 8 and back to 1.
    for (int row = 0; row < 3; ++row)
        r.At(row, 3) = -(r.At(row, 0) * t.x + r.At(row, 1) * t.y + r.At(row, 2) * t.z);
    return r;
}

} // namespace engine
