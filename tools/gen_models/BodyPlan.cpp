/*
 * Builds a creature's body in a fixed order: the plan draws the basic shapes and sets the anatomy,
 * the named parts are placed from that anatomy, and Fit scales the whole to the wanted height. It
 * also derives motion distances from the same look.
 */
#include "tools/gen_models/BodyPlan.h"

#include "tools/gen_models/BodyParts.h"
#include "tools/gen_models/BodyPlans.h"

#include <algorithm>

namespace {

using engine::MeshShape;
using engine::Vec3;

// Measures the body from its lowest to its highest point, then moves and scales shapes and pivots
// alike, so joints stay where they were drawn.
void Fit(ModelParts& parts, std::vector<ModelPivot>& pivots, const CreatureLook& look) {
    float low = 1e9f, high = -1e9f;
    for (const ModelPart& part : parts) {
        float reach = part.shape == MeshShape::Capsule ? part.scale.y : part.scale.y * 0.5f;
        // For a turned shape the largest side stands in for its true height, so the result may
        // come out a little under the wanted height.
        if (part.rotation != Vec3{})
            reach = std::max({part.scale.x, part.scale.y, part.scale.z}) *
                    (part.shape == MeshShape::Capsule ? 1.0f : 0.5f);
        low = std::min(low, part.position.y - reach);
        high = std::max(high, part.position.y + reach);
    }
    const bool floats = look.plan == "ghost" || look.plan == "fish";
    const float gap = floats ? 0.15f : 0;
    // A ghost of height 1 drawn 2 units tall gets 0.85 / 2 = 0.425 and ends up between 0.15 and 1.
    // The 0.01 keeps a flat body from dividing by zero.
    const float factor = look.height * (1 - gap) / std::max(high - low, 0.01f);
    const auto place = [&](Vec3 p) { return (p - Vec3{0, low, 0}) * factor + Vec3{0, gap * look.height, 0}; };
    for (ModelPart& part : parts) {
        part.position = place(part.position);
        part.scale *= factor;
    }
    for (ModelPivot& pivot : pivots)
        pivot.position = place(pivot.position);
}

} // namespace

std::optional<ModelBody> BuildBody(const CreatureLook& look, std::string& error) {
    Sketch sketch(look);
    if (!DrawPlan(sketch)) {
        error = look.model + ": unknown plan \"" + look.plan + "\"";
        return std::nullopt;
    }
    for (const std::string& part : look.parts)
        if (!AddPart(sketch, part)) {
            error = look.model + ": unknown part \"" + part + "\"";
            return std::nullopt;
        }
    // Must come last: a part added later would be neither measured nor scaled.
    Fit(sketch.parts, sketch.pivots, look);
    return ModelBody{std::move(sketch.parts), std::move(sketch.pivots)};
}

PlanMotion MotionOf(const CreatureLook& look) {
    PlanMotion motion;
    // Wings count here but not in Fit, so a winged quadruped stands on the ground yet hovers more.
    const bool flies = look.plan == "ghost" || look.plan == "fish" || look.Has("wings");
    motion.hover = flies ? 0.08f * look.height : 0.03f * look.height;
    motion.reach = 0.45f * look.height;
    motion.fall = look.plan == "fish" ? 180 : 90;
    return motion;
}
