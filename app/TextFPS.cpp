/*
 * Counts Update calls and, once a half-second period has passed, turns the count into a rate and
 * writes it to the node's Text.
 */
#include "app/TextFPS.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <string>

void TextFPS::Awake() {
    m_Text = GetComponent<engine::Text>();
}

void TextFPS::Start() {
    m_FpsNextPeriod = engine::Time::RealtimeSinceStartup() + fpsMeasurePeriod;
}

void TextFPS::Update() {
    ++m_FpsAccumulator;
    if (engine::Time::RealtimeSinceStartup() <= m_FpsNextPeriod) {
        return;
    }
    // 30 frames in a 0.5 s period give 60.
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // Advancing the old deadline, not the current time, keeps a late frame from shifting later
    // periods.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (m_Text) {
        m_Text->SetText("FPS: " + std::to_string(m_CurrentFps));
    }
}
