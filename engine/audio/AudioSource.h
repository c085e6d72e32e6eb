#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>

namespace engine {

// A player of named clips on one channel of a backend, with its loop, volume and mute settings.
class AudioSource {
public:
    AudioSource(AudioBackend& backend, AudioChannel channel) : m_Backend(backend), m_Channel(channel) {}

    bool Play(const std::string& clip);
    void Stop() { m_Backend.Stop(m_Channel); }
    bool IsPlaying() const { return m_Backend.IsPlaying(m_Channel); }
    // The clip last asked for, whether or not it still plays.
    const std::string& Clip() const { return m_Clip; }

    bool Loop() const { return m_Loop; }
    // Applies from the next Play.
    void SetLoop(bool loop) { m_Loop = loop; }
    float Volume() const { return m_Volume; }
    // Clamped to 0..1; applies at once.
    void SetVolume(float volume);
    bool IsMuted() const { return m_Muted; }
    // A muted source keeps playing silently, so unmuting resumes where it is.
    void SetMute(bool muted);

private:
    float AudibleVolume() const { return m_Muted ? 0.0f : m_Volume; }

    AudioBackend& m_Backend;
    AudioChannel m_Channel;
    std::string m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    bool m_Muted = false;
};

} // namespace engine
