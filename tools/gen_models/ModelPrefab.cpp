#include "tools/gen_models/ModelPrefab.h"

#include "engine/anim/Animator.h"

namespace {

nlohmann::json Triple(engine::Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

} // namespace

nlohmann::json ModelPrefab(const std::string& name, const ModelParts& parts, const PlanMotion& motion) {
    nlohmann::json blows = nlohmann::json::object();
    for (const engine::AnimatorState& state : engine::AnimatorController::Standard().states)
        if (state.blowTime > 0)
            blows[state.name] = state.blowTime;
    nlohmann::json animator = {
        {"type", "Animator"},
        {"body", "Body"},
        {"blowTimes", blows},
        {"motion", {{"reach", motion.reach}, {"hover", motion.hover}, {"fall", motion.fall}}}};
    nlohmann::json shapes = nlohmann::json::array();
    for (const ModelPart& part : parts) {
        nlohmann::json node = {{"name", part.name},
                               {"position", Triple(part.position)},
                               {"scale", Triple(part.scale)},
                               {"components",
                                {{{"type", "MeshRenderer"},
                                  {"shape", engine::MeshShapeName(part.shape)},
                                  {"color", part.color.ToHex()}}}}};
        if (part.rotation != engine::Vec3{})
            node["rotation"] = Triple(part.rotation);
        shapes.push_back(std::move(node));
    }
    return {{"name", name},
            {"components", {animator}},
            {"children", {{{"name", "Body"}, {"position", Triple({})}, {"children", shapes}}}}};
}
