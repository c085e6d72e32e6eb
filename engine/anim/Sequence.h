#pragma once

#include "engine/anim/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Tweens, intervals and callbacks on one timeline. Append places after everything so far, Join
// alongside the last appended tween, Insert at a time. A tween added here is played by the
// sequence only.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float time, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    float Duration() const override { return m_Length; }
    bool Involves(const void* target) const override;

protected:
    void RenderLoop(float loopTime, int loopIndex) override;

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;
    };
    struct Callback {
        float time;
        std::function<void()> callback;
    };

    void Add(float start, std::shared_ptr<Tween> tween);

    std::vector<Item> m_Items;
    std::vector<Callback> m_Callbacks;
    float m_Length = 0;
    float m_LastJoinStart = 0;
    float m_LastTime = -1;
    int m_LastLoop = -1;
};

} // namespace engine
