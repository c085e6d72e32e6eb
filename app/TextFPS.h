#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// Shows the frame rate, "FPS: {0}", refreshed every half second of real time.
class TextFPS : public engine::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;

    int CurrentFps() const { return m_CurrentFps; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int m_FpsAccumulator = 0;
    double m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    engine::Text* m_Text = nullptr;
};
