/*
 * Plays clips from a folder through SDL_mixer, with music on the mixer's music stream and sounds
 * on one mixer channel. Until Open has succeeded, Play and IsPlaying return false and Stop and
 * SetVolume do nothing. Play turns a name into a file, loads it through a cache and starts it. The
 * caches own the loaded clips, and Close frees them before it shuts the mixer.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "base/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Matches Mix_AllocateChannels(1) in Open, which leaves channel 0 as the only one, so a new sound
// has to replace the old.
constexpr int SoundChannel = 0;

// Clip names come from tables and code; anything that could walk out of the folder is refused.
bool IsPlainClipName(const std::string& clip) {
    return !clip.empty() && std::all_of(clip.begin(), clip.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Maps 0..1 to the mixer's integer range and rounds down: 0.7 of 128 is 89.6 and becomes 89.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

} // namespace

void SdlMixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void SdlMixerAudioBackend::MusicDeleter::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::filesystem::path clipFolder)
    : m_ClipFolder(std::move(clipFolder)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Close();
}

bool SdlMixerAudioBackend::Open() {
    if (m_Open) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: no audio device: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("audio: cannot open the mixer: ") + Mix_GetError());
        // Undoes the steps above in reverse, so that a failed Open can be tried again from the
        // start.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    m_Open = true;
    return true;
}

void SdlMixerAudioBackend::Close() {
    if (!m_Open) {
        return;
    }
    // Playback stops first because the clips freed next may be in use, and they must be freed
    // before Mix_CloseAudio; -1 halts every channel.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_Sounds.clear();
    m_Music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Open = false;
}

// Returns an empty path for a refused name or a missing file; with both x.ogg and x.wav present,
// the .ogg wins.
std::filesystem::path SdlMixerAudioBackend::FindClipFile(const std::string& clip) const {
    if (!IsPlainClipName(clip)) {
        return {};
    }
    for (const char* extension : {".ogg", ".wav"}) {
        std::filesystem::path candidate = m_ClipFolder / (clip + extension);
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    return {};
}

Mix_Chunk* SdlMixerAudioBackend::SoundClip(const std::string& clip) {
    auto found = m_Sounds.find(clip);
    if (found != m_Sounds.end()) {
        return found->second.get();
    }
    std::filesystem::path file = FindClipFile(clip);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    // Only a successful load is cached, so a clip that failed is looked up on disk again at the
    // next Play.
    if (chunk) {
        m_Sounds[clip].reset(chunk);
    }
    return chunk;
}

Mix_Music* SdlMixerAudioBackend::MusicClip(const std::string& clip) {
    auto found = m_Music.find(clip);
    if (found != m_Music.end()) {
        return found->second.get();
    }
    std::filesystem::path file = FindClipFile(clip);
    Mix_Music* music = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (music) {
        m_Music[clip].reset(music);
    }
    return music;
}

bool SdlMixerAudioBackend::Play(AudioChannel channel, const std::string& clip, bool loop, float volume) {
    if (!m_Open) {
        return false;
    }
    // The old clip stops before the new one is looked up, so a failed Play leaves the channel
    // silent.
    Stop(channel);
    bool started = false;
    if (channel == AudioChannel::Music) {
        Mix_Music* music = MusicClip(clip);
        Mix_VolumeMusic(MixerVolume(volume));
        // The loop arguments differ: Mix_PlayMusic takes the number of plays, so 1 is once, while
        // Mix_PlayChannel below takes extra repeats, so 0 is once.
        started = music && Mix_PlayMusic(music, loop ? -1 : 1) == 0;
    } else {
        Mix_Chunk* chunk = SoundClip(clip);
        Mix_Volume(SoundChannel, MixerVolume(volume));
        started = chunk && Mix_PlayChannel(SoundChannel, chunk, loop ? -1 : 0) == SoundChannel;
    }
    if (!started) {
        Log::Error("audio clip cannot be played: " + clip);
    }
    return started;
}

void SdlMixerAudioBackend::Stop(AudioChannel channel) {
    if (!m_Open) {
        return;
    }
    if (channel == AudioChannel::Music) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(SoundChannel);
    }
}

void SdlMixerAudioBackend::SetVolume(AudioChannel channel, float volume) {
    if (!m_Open) {
        return;
    }
    if (channel == AudioChannel::Music) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else {
        Mix_Volume(SoundChannel, MixerVolume(volume));
    }
}

bool SdlMixerAudioBackend::IsPlaying(AudioChannel channel) const {
    if (!m_Open) {
        return false;
    }
    return channel == AudioChannel::Music ? Mix_PlayingMusic() != 0 : Mix_Playing(SoundChannel) != 0;
}

} // namespace engine
