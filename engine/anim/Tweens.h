#pragma once

#include "engine/anim/PropertyTween.h"
#include "engine/anim/Sequence.h"
#include "engine/math/Vec3.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class Node;

// Makes tweens and plays them on the current frame loop. Node tweens have the node as target.
//   Tweens::LocalMove(node, {0, 2, 0}, 0.5f)->SetEase(Ease::OutBack).OnComplete([] { ... });
class Tweens {
public:
    // World position.
    static std::shared_ptr<PropertyTween<Vec3>> Move(Node* node, Vec3 to, float duration);
    static std::shared_ptr<PropertyTween<Vec3>> LocalMove(Node* node, Vec3 to, float duration);
    // Local Euler angles in degrees, each angle taken straight from start to end.
    static std::shared_ptr<PropertyTween<Vec3>> Rotate(Node* node, Vec3 to, float duration);
    static std::shared_ptr<PropertyTween<Vec3>> Scale(Node* node, Vec3 to, float duration);
    static std::shared_ptr<PropertyTween<float>> Value(float from, float to, float duration,
                                                       std::function<void(float)> setter);
    static std::shared_ptr<Sequence> MakeSequence();

    static int Kill(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll();
};

} // namespace engine
