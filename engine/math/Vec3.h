#pragma once

#include "base/Vec3.h"

namespace engine {

using Vec3 = ::Vec3;

} // namespace engine
