#pragma once

#include "tools/gen_models/BodyPlan.h"
#include "tools/gen_models/ModelPart.h"

#include <nlohmann/json.hpp>

#include <string>

// The prefab of a generated model: a root named after the model holding the Animator (with the
// clips' blow moments, motion and swinging limbs), and under it "Body", which the clips move,
// holding the shapes and the pivots (hips, shoulders) with the shapes that hang on them.
nlohmann::json ModelPrefab(const std::string& name, const ModelBody& body, const PlanMotion& motion);
