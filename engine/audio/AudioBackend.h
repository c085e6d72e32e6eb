#pragma once

#include <string>

namespace engine {

// The two players the client has: background music and one sound effect at a time.
enum class AudioChannel { Music, Sound };

// Where clips are played. A channel plays one clip at a time; a new one replaces the one playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False (and a log line) when the clip cannot be found or played.
    virtual bool Play(AudioChannel channel, const std::string& clip, bool loop, float volume) = 0;
    virtual void Stop(AudioChannel channel) = 0;
    virtual void SetVolume(AudioChannel channel, float volume) = 0;
    virtual bool IsPlaying(AudioChannel channel) const = 0;
};

} // namespace engine
