/*
 * Plays one hit text's whole life as a tween sequence on a pooled node: Init resets the node and
 * starts a two-stage movement, and the sequence's end hands the node back to the pool.
 */
#include "app/TipsHit.h"

#include "app/PoolManager.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kGrowScale = 1.5f;
constexpr engine::Vec3 kFirstMove{10, 20, 0};
// Half a second in, after a further 0.3 s.
constexpr float kSecondStart = 0.5f + 0.3f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kShrinkScale = 0.1f;
constexpr engine::Vec3 kSecondMove{20, 30, 0};

} // namespace

void TipsHit::Awake() {
    m_Text = GetComponent<engine::Text>();
}

void TipsHit::Init(const std::string& text, float x, float y, float z, bool isCritical) {
    engine::Node* node = GetNode();
    if (m_Text) {
        m_Text->SetText(text);
        m_Text->SetColor({1, 0, 0, 1});
        m_Text->SetFontSize(isCritical ? kCriticalFontSize : kNormalFontSize);
    }
    // A reused node may still carry its last run's place and its final scale of 0.1, so old tweens
    // are stopped before both are reset.
    engine::Tweens::Kill(node);
    engine::Vec3 start{x, y, z};
    node->SetLocalPosition(start);
    node->SetLocalScale(engine::Vec3::One());

    auto sequence = engine::Tweens::MakeSequence();
    sequence->Insert(0, engine::Tweens::Scale(node, engine::Vec3::One() * kGrowScale, kGrowSeconds));
    sequence->Insert(0, engine::Tweens::LocalMove(node, start + kFirstMove, kGrowSeconds));
    // The text rests from 0.2 s to 0.8 s, then moves until 1.0 s. Targets count from the start:
    // (0, 0, 0) goes to (10, 20, 0), then to (30, 50, 0).
    sequence->Insert(kSecondStart,
                     engine::Tweens::LocalMove(node, start + kFirstMove + kSecondMove, kShrinkSeconds));
    sequence->Insert(kSecondStart,
                     engine::Tweens::Scale(node, engine::Vec3::One() * kShrinkScale, kShrinkSeconds));
    sequence->OnComplete([node] {
        if (PoolManager* pool = PoolManager::Instance()) {
            pool->putPoolObj(node, PoolType::GameUI);
        }
    });
}
