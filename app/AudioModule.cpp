/*
 * Plays one looping music clip and one button sound through two sources that share a backend. A
 * play request passes its switch, then PlayClip, which asks the pool for the clip before the
 * source starts it. Update polls a backend opened elsewhere and swaps it in once ready, after
 * which UpdateAudioMusic restarts the music on the new sources.
 */
#include "app/AudioModule.h"

#include "app/PoolManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

#include <chrono>

AudioModule::AudioModule() : m_Backend(std::make_unique<engine::NullAudioBackend>()) {
    ClaimInstance();
    MakeSources();
}

AudioModule::~AudioModule() = default;

void AudioModule::OnDestroy() {
    ReleaseInstance();
}

void AudioModule::Awake() {
    // The players' nodes, so the scene shows where the sound comes from.
    for (const char* name : {"NodeMusic", "NodeSound"}) {
        if (!GetNode()->FindChild(name)) {
            GetNode()->CreateChild(name);
        }
    }
}

// Each source is bound to the backend current at its creation, so this must run again after every
// replacement of m_Backend.
void AudioModule::MakeSources() {
    m_AudioMusic = std::make_unique<engine::AudioSource>(*m_Backend, engine::AudioChannel::Music);
    m_AudioMusic->SetLoop(true);
    m_AudioSound = std::make_unique<engine::AudioSource>(*m_Backend, engine::AudioChannel::Sound);
}

void AudioModule::UseBackend(std::unique_ptr<engine::AudioBackend> backend) {
    m_AudioMusic->Stop();
    m_AudioSound->Stop();
    m_Backend = std::move(backend);
    MakeSources();
}

void AudioModule::UseBackendWhenReady(std::future<std::unique_ptr<engine::AudioBackend>> pending) {
    m_PendingBackend = std::move(pending);
}

void AudioModule::Update() {
    // The valid() test comes first because waiting on an empty future is undefined; the zero
    // timeout polls without holding up the frame.
    if (!m_PendingBackend.valid() ||
        m_PendingBackend.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    // get() empties the future, so later frames leave at the check above. A null result keeps the
    // present backend.
    if (std::unique_ptr<engine::AudioBackend> backend = m_PendingBackend.get()) {
        UseBackend(std::move(backend));
        UpdateAudioMusic();
    }
}

void AudioModule::SetSwitches(Switch isOpenMusic, Switch isOpenSound) {
    m_IsOpenMusic = std::move(isOpenMusic);
    m_IsOpenSound = std::move(isOpenSound);
}

std::string AudioModule::ClipName(MusicType type) {
    return type == MusicType::FightBG ? "audio_fight_1" : "audio_game_1";
}

std::string AudioModule::ClipName(SoundType type) {
    return type == SoundType::Button_Close ? "sound_button_close" : "sound_button_click";
}

bool AudioModule::PlayClip(engine::AudioSource& source, const std::string& clip) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || !pool->GetPoolAudio(clip)) {
        return false;
    }
    return source.Play(clip);
}

void AudioModule::PlayAudio(MusicType type) {
    if (m_IsOpenMusic && !m_IsOpenMusic()) {
        return;
    }
    PlayClip(*m_AudioMusic, ClipName(type));
}

void AudioModule::PlaySound(SoundType type) {
    if (m_IsOpenSound && !m_IsOpenSound()) {
        return;
    }
    PlayClip(*m_AudioSound, ClipName(type));
}

// Music already playing is left alone even if the game state now names another clip, and without a
// state nothing starts.
void AudioModule::UpdateAudioMusic() {
    bool musicOn = !m_IsOpenMusic || m_IsOpenMusic();
    if (!musicOn) {
        if (m_AudioMusic->IsPlaying()) {
            m_AudioMusic->Stop();
        }
        return;
    }
    if (m_AudioMusic->IsPlaying()) {
        return;
    }
    std::optional<GameState> state = m_GameState ? m_GameState() : std::nullopt;
    if (state == GameState::Fighting) {
        PlayAudio(MusicType::FightBG);
    } else if (state == GameState::Game) {
        PlayAudio(MusicType::GameBG);
    }
}
