#pragma once

// The number the progress screen shows while a scene loads: it climbs by one per frame towards
// the load's progress times 100 and never runs ahead of it; once the load holds at 0.9 (loaded,
// waiting for activation) it climbs on to 100.
class LoadingProgress {
public:
    static constexpr float kLoadedProgress = 0.9f;
    static constexpr int kFull = 100;

    // One frame with the load's current progress; true when the shown value changed.
    bool Advance(float loadProgress);

    int Shown() const { return m_Shown; }
    int Target() const { return m_Target; }
    bool IsFull() const { return m_Shown >= kFull; }

private:
    int m_Shown = 0;
    int m_Target = 0;
};
