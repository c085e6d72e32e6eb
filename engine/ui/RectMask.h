#pragma once

#include "engine/core/Component.h"

namespace engine {

// Children of this node show, and can be touched, only inside its rectangle.
class RectMask : public Component {};

} // namespace engine
