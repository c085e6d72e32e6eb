#pragma once

#include "engine/math/Vec3.h"

// Angles and distances on the map's ground plane; yaw 0 faces +z, 90 faces +x.
struct WorldMath {
    static float FlatDistance(Vec3 a, Vec3 b);
    static float YawOf(Vec3 direction);
    static float YawTowards(Vec3 from, Vec3 to);
    static Vec3 RotateYaw(Vec3 v, float yawDegrees);
    // The main camera's heading on the ground; 0 without a main camera.
    static float CameraYaw();
};
