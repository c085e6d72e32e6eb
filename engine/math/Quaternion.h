#pragma once

#include "base/Quaternion.h"
#include "engine/math/Vec3.h"

namespace engine {

using Quaternion = ::Quaternion;

} // namespace engine
