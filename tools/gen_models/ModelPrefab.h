#pragma once

#include "tools/gen_models/BodyPlan.h"
#include "tools/gen_models/ModelPart.h"

#include <nlohmann/json.hpp>

#include <string>

// The prefab of a generated model: a root named after the model holding the Animator (with the
// clips' blow moments and motion), and under it "Body", which the clips move, holding the shapes.
nlohmann::json ModelPrefab(const std::string& name, const ModelParts& parts, const PlanMotion& motion);
