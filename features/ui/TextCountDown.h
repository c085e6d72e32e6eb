#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Text;
}

// A text counting down to an end time of the game clock. The time left is read from the clock on
// every frame, never summed from frame times, so a clock jump or a sleeping window shows right at
// once. On the node's own Text.
class TextCountDown : public engine::Component {
public:
    // Shows the time left until `endTime` (seconds of the game clock); at 0 shows 0 and runs
    // `finished` once.
    void StartCountDown(int64_t endTime, std::function<void()> finished);
    void StopCountDown();
    bool IsCounting() const { return m_Counting; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(int64_t secondsLeft);

    engine::Text* m_Text = nullptr;
    int64_t m_EndTime = 0;
    bool m_Counting = false;
    std::function<void()> m_Finished;
};
