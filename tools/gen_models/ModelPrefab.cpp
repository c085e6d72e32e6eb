/*
 * Turns a generated body into prefab JSON: a root with the Animator and one child, Body, that
 * holds the shapes. Parts without a pivot hang directly from Body, the others from a node made for
 * their pivot. The Animator refers to these nodes by name and path, so the names written in both
 * places must change together.
 */
#include "tools/gen_models/ModelPrefab.h"

#include "engine/anim/Animator.h"

namespace {

nlohmann::json Triple(engine::Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json Shape(const ModelPart& part, engine::Vec3 origin) {
    // Positions are stored relative to the parent: a part at height 1 on a pivot at 0.75 gets
    // 0.25.
    nlohmann::json node = {{"name", part.name},
                           {"position", Triple(part.position - origin)},
                           {"scale", Triple(part.scale)},
                           {"components",
                            {{{"type", "MeshRenderer"},
                              {"shape", engine::MeshShapeName(part.shape)},
                              {"color", part.color.ToHex()}}}}};
    if (part.rotation != engine::Vec3{})
        node["rotation"] = Triple(part.rotation);
    return node;
}

} // namespace

nlohmann::json ModelPrefab(const std::string& name, const ModelBody& body, const PlanMotion& motion) {
    // Blow times are copied from the standard controller's states; those without one are left out.
    nlohmann::json blows = nlohmann::json::object();
    for (const engine::AnimatorState& state : engine::AnimatorController::Standard().states)
        if (state.blowTime > 0)
            blows[state.name] = state.blowTime;
    nlohmann::json limbs = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    for (const ModelPart& part : body.parts)
        if (part.pivot.empty())
            children.push_back(Shape(part, {}));
    // Names must match exactly, because a part whose pivot is not in this list ends up nowhere in
    // the prefab.
    for (const ModelPivot& pivot : body.pivots) {
        nlohmann::json hung = nlohmann::json::array();
        for (const ModelPart& part : body.parts)
            if (part.pivot == pivot.name)
                hung.push_back(Shape(part, pivot.position));
        children.push_back({{"name", pivot.name}, {"position", Triple(pivot.position)}, {"children", hung}});
        limbs.push_back({{"path", "Body/" + pivot.name},
                         {"angle", pivot.angle},
                         {"phase", pivot.phase},
                         {"wing", pivot.wing}});
    }
    nlohmann::json animator = {
        {"type", "Animator"},
        {"body", "Body"},
        {"blowTimes", blows},
        {"limbs", limbs},
        {"motion", {{"reach", motion.reach}, {"hover", motion.hover}, {"fall", motion.fall}}}};
    return {{"name", name},
            {"components", {animator}},
            {"children", {{{"name", "Body"}, {"position", Triple({})}, {"children", children}}}}};
}
