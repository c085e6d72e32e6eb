#include "net/ui/UI_Connect.h"

#include "app/PoolManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"

namespace {

constexpr float HalfTurnSeconds = 1.0f;

} // namespace

void UI_Connect::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

void UI_Connect::OnEnable() {
    StartSpin();
}

void UI_Connect::OnDisable() {
    if (engine::Node* image = Find("Panel/Image"))
        engine::Tweens::Kill(image);
}

// Two linear half turns about the screen axis (to -180, then to -360), looping without end on
// unscaled time; one linear value over the full turn keeps each loop starting from zero.
void UI_Connect::StartSpin() {
    engine::Node* image = Find("Panel/Image");
    if (!image)
        return;
    engine::Tweens::Value(0.0f, -360.0f, 2 * HalfTurnSeconds,
                          [image](float angle) {
                              image->SetLocalEulerAngles({0, 0, angle});
                          })
        ->SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::kInfinite)
        .SetUnscaled(true)
        .SetTarget(image);
}
