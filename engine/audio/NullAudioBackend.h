#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and remembers everything: for headless runs and tests.
class NullAudioBackend final : public AudioBackend {
public:
    struct PlayRecord {
        AudioChannel channel;
        std::string clip;
        bool loop;
        float volume;
    };

    // With no list every clip exists; with one, other clips fail as a missing file would.
    explicit NullAudioBackend(std::optional<std::set<std::string>> availableClips = std::nullopt)
        : m_AvailableClips(std::move(availableClips)) {}

    bool Play(AudioChannel channel, const std::string& clip, bool loop, float volume) override;
    void Stop(AudioChannel channel) override { State(channel).playing.reset(); }
    void SetVolume(AudioChannel channel, float volume) override { State(channel).volume = volume; }
    bool IsPlaying(AudioChannel channel) const override { return State(channel).playing.has_value(); }

    // Every successful Play, in order.
    const std::vector<PlayRecord>& Played() const { return m_Played; }
    std::optional<std::string> PlayingClip(AudioChannel channel) const { return State(channel).playing; }
    float Volume(AudioChannel channel) const { return State(channel).volume; }
    // Ends a clip that does not loop, as reaching its end would.
    void FinishClip(AudioChannel channel);

private:
    struct ChannelState {
        std::optional<std::string> playing;
        bool loop = false;
        float volume = 1.0f;
    };

    ChannelState& State(AudioChannel channel) { return m_Channels[static_cast<size_t>(channel)]; }
    const ChannelState& State(AudioChannel channel) const { return m_Channels[static_cast<size_t>(channel)]; }

    std::optional<std::set<std::string>> m_AvailableClips;
    std::array<ChannelState, 2> m_Channels;
    std::vector<PlayRecord> m_Played;
};

} // namespace engine
