#include "engine/core/FramePacer.h"

namespace engine {

FramePacer::FramePacer(int framesPerSecond) : m_FramesPerSecond(framesPerSecond > 0 ? framesPerSecond : 0) {
    if (m_FramesPerSecond > 0)
        m_Period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / m_FramesPerSecond));
}

void FramePacer::Begin(Clock::time_point now) {
    m_Started = true;
    m_Next = now;
}

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now) {
    if (m_FramesPerSecond == 0)
        return Clock::duration::zero();
    if (!m_Started)
        Begin(now);
    // m_Next was when the frame just drawn was due; the next one is due a period later.
    m_Next += m_Period;
    if (now < m_Next)
        return m_Next - now;
    if (now - m_Next > m_Period)
        m_Next = now;
    return Clock::duration::zero();
}

} // namespace engine
