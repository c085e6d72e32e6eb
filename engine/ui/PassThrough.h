#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Lets every touch on this node and its children fall through to what lies beneath.
class PassThrough : public Component, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vec2 /*screenPosition*/) const override { return false; }
};

} // namespace engine
