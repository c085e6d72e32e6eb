#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

// Lets touches fall through the element it sits on to whatever lies beneath.
class PierceClick : public engine::Component, public engine::RaycastFilter {
public:
    bool IsRaycastLocationValid(engine::Vec2 /*screenPosition*/) const override { return false; }
};
