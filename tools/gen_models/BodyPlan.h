#pragma once

#include "tools/gen_models/CreatureLook.h"
#include "tools/gen_models/ModelPart.h"

#include <optional>
#include <string>

// How a model's clips move it, from its plan: a flyer hovers, a fish faints belly up.
struct PlanMotion {
    float reach = 0.6f;
    float hover = 0.03f;
    float fall = 90;
};

// Builds a species' shapes from its plan, proportions and parts: feet (or the lowest point of a
// floating body) at y 0, facing +z, as tall as the look says. None, with the reason, for a plan
// or part it does not know.
std::optional<ModelBody> BuildBody(const CreatureLook& look, std::string& error);
PlanMotion MotionOf(const CreatureLook& look);
