#pragma once

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays clips through SDL2_mixer. A clip named "x" is the file x.ogg or x.wav in the clip folder,
// loaded on first use and kept.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    explicit SdlMixerAudioBackend(std::filesystem::path clipFolder);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // Opens the audio device; false (and a log line) when there is none.
    bool Open();
    bool IsOpen() const { return m_Open; }

    bool Play(AudioChannel channel, const std::string& clip, bool loop, float volume) override;
    void Stop(AudioChannel channel) override;
    void SetVolume(AudioChannel channel, float volume) override;
    bool IsPlaying(AudioChannel channel) const override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };

    std::filesystem::path FindClipFile(const std::string& clip) const;
    Mix_Chunk* SoundClip(const std::string& clip);
    Mix_Music* MusicClip(const std::string& clip);
    void Close();

    std::filesystem::path m_ClipFolder;
    bool m_Open = false;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_Sounds;
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> m_Music;
};

} // namespace engine
