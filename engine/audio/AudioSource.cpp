/*
 * Keeps the settings of one source and passes them to its backend; muting sends volume 0 but
 * leaves the stored volume untouched for unmuting.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

bool AudioSource::Play(const std::string& clip) {
    m_Clip = clip;
    return m_Backend.Play(m_Channel, clip, m_Loop, AudibleVolume());
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    m_Backend.SetVolume(m_Channel, AudibleVolume());
}

void AudioSource::SetMute(bool muted) {
    m_Muted = muted;
    m_Backend.SetVolume(m_Channel, AudibleVolume());
}

} // namespace engine
