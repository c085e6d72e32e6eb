/*
 * Stands in for a mixer by keeping state per channel: Play writes it and records the call, and
 * queries read it back.
 */
#include "engine/audio/NullAudioBackend.h"

#include "base/Log.h"

namespace engine {

bool NullAudioBackend::Play(AudioChannel channel, const std::string& clip, bool loop, float volume) {
    ChannelState& state = State(channel);
    if (m_AvailableClips && !m_AvailableClips->contains(clip)) {
        Log::Error("audio clip not found: " + clip);
        // A failed Play still ends the clip that was playing, and it adds no record.
        state.playing.reset();
        return false;
    }
    state = ChannelState{clip, loop, volume};
    m_Played.push_back(PlayRecord{channel, clip, loop, volume});
    return true;
}

void NullAudioBackend::FinishClip(AudioChannel channel) {
    ChannelState& state = State(channel);
    if (!state.loop) {
        state.playing.reset();
    }
}

} // namespace engine
