/*
 * Builds tweens and registers each with the current frame loop's manager straight away, so the
 * caller need not start them. The returned pointer serves to chain setters or to move the tween
 * into a sequence before the manager's next pass. The node variants differ only in the property
 * they read and write, and go through one helper that ties the tween to its node.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

template <class T> std::shared_ptr<T> Played(std::shared_ptr<T> tween) {
    TweenManager::Current().Play(tween);
    return tween;
}

std::shared_ptr<PropertyTween<Vec3>> OnNode(Node* node, std::function<Vec3()> get,
                                            std::function<void(const Vec3&)> set, Vec3 to, float duration) {
    auto tween = std::make_shared<PropertyTween<Vec3>>(std::move(get), std::move(set), to, duration);
    // The reference lets the tween notice that the node is gone before the lambdas use their raw
    // pointer, while the target is what Kill compares. On comes first because SetTarget returns a
    // plain Tween.
    tween->On(node->Ref()).SetTarget(node);
    return Played(tween);
}

} // namespace

// The start is read when the tween first shows, not here, so moves appended to a sequence each set
// off from where the previous one ended.
std::shared_ptr<PropertyTween<Vec3>> Tweens::Move(Node* node, Vec3 to, float duration) {
    return OnNode(
        node, [node] { return node->WorldPosition(); }, [node](const Vec3& v) { node->SetWorldPosition(v); },
        to, duration);
}

std::shared_ptr<PropertyTween<Vec3>> Tweens::LocalMove(Node* node, Vec3 to, float duration) {
    return OnNode(
        node, [node] { return node->LocalPosition(); }, [node](const Vec3& v) { node->SetLocalPosition(v); },
        to, duration);
}

// Each angle is interpolated as a plain number, not along the shortest turn: from 350 to 10 it
// passes through 180.
std::shared_ptr<PropertyTween<Vec3>> Tweens::Rotate(Node* node, Vec3 to, float duration) {
    return OnNode(
        node, [node] { return node->LocalEulerAngles(); },
        [node](const Vec3& v) { node->SetLocalEulerAngles(v); }, to, duration);
}

std::shared_ptr<PropertyTween<Vec3>> Tweens::Scale(Node* node, Vec3 to, float duration) {
    return OnNode(
        node, [node] { return node->LocalScale(); }, [node](const Vec3& v) { node->SetLocalScale(v); }, to,
        duration);
}

std::shared_ptr<PropertyTween<float>> Tweens::Value(float from, float to, float duration,
                                                    std::function<void(float)> setter) {
    auto tween = std::make_shared<PropertyTween<float>>(
        [from] { return from; }, [setter = std::move(setter)](const float& v) { setter(v); }, to, duration);
    // With the start given, the getter is not called. No target is set, so killing by target needs
    // a SetTarget from the caller.
    tween->From(from);
    return Played(tween);
}

// Fill it before the manager's next pass: an empty sequence has no length and completes on its
// first advance.
std::shared_ptr<Sequence> Tweens::MakeSequence() {
    return Played(std::make_shared<Sequence>());
}

int Tweens::Kill(const void* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return TweenManager::Current().KillById(id, complete);
}

int Tweens::KillAll() {
    return TweenManager::Current().KillAll();
}

} // namespace engine
