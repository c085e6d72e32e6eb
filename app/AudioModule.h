#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "state/DefineClient.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioBackend;
class AudioSource;
} // namespace engine

// Background music on "NodeMusic" and one button sound at a time on "NodeSound", obeying the music
// and sound switches. Clips are looked up by name in the pool's sound packages.
class AudioModule : public engine::Component, public FirstInstance<AudioModule> {
public:
    using Switch = std::function<bool()>;
    // The game state the music follows; none before the world exists.
    using GameStateSource = std::function<std::optional<GameState>()>;

    // Plays into a null backend until UseBackend gives it a real one. The first audio module made
    // becomes the instance until it or its node is destroyed.
    AudioModule();
    ~AudioModule() override;

    // The composition root connects the game manager's switches and the world's state; until then
    // both switches read as on and there is no game state.
    void SetSwitches(Switch isOpenMusic, Switch isOpenSound);
    void SetGameStateSource(GameStateSource source) { m_GameState = std::move(source); }
    void UseBackend(std::unique_ptr<engine::AudioBackend> backend);
    // A backend still being opened elsewhere (opening a device can take a tenth of a second, which
    // the first screen should not wait for): the null backend plays until the first frame that
    // finds it ready.
    void UseBackendWhenReady(std::future<std::unique_ptr<engine::AudioBackend>> pending);
    engine::AudioBackend& Backend() { return *m_Backend; }

    void Init() {}
    void PlayAudio(MusicType type);
    void PlaySound(SoundType type);
    // Applies a change of the music switch: starts the music of the game state when switched on
    // and silent, stops it when switched off.
    void UpdateAudioMusic();

    static std::string ClipName(MusicType type);
    static std::string ClipName(SoundType type);

    engine::AudioSource& audioMusic() { return *m_AudioMusic; }
    engine::AudioSource& audioSound() { return *m_AudioSound; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool PlayClip(engine::AudioSource& source, const std::string& clip);
    void MakeSources();

    std::unique_ptr<engine::AudioBackend> m_Backend;
    std::future<std::unique_ptr<engine::AudioBackend>> m_PendingBackend;
    std::unique_ptr<engine::AudioSource> m_AudioMusic;
    std::unique_ptr<engine::AudioSource> m_AudioSound;
    Switch m_IsOpenMusic;
    Switch m_IsOpenSound;
    GameStateSource m_GameState;
};
