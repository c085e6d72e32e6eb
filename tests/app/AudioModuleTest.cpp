/*
 * Checks which clips AudioModule hands to its backend, and when. The fixture feeds the module its
 * two switches and the game state through callbacks, and a null backend records what would have
 * been heard. Playing tells what a channel holds now, while Played keeps the history, so a count
 * that stays put proves that nothing new was started. Two tests replace the backend through a
 * future, which is looked at as frames run.
 */
#include "AppFixture.h"

#include <future>
#include <memory>
#include <optional>

namespace {

class AudioModuleTest : public AppFixture {
protected:
    AudioModuleTest() {
        // The callbacks read the fixture's members at each call, so a test flips a switch by plain
        // assignment, without telling the module.
        audio->SetSwitches([this] { return musicOn; }, [this] { return soundOn; });
        audio->SetGameStateSource([this] { return state; });
    }

    std::optional<std::string> Playing(engine::AudioChannel channel) const {
        return sounds->PlayingClip(channel);
    }

    bool musicOn = true;
    bool soundOn = true;
    // No value means that there is no game state at all, which the StartScene case below uses.
    std::optional<GameState> state;
};

TEST_F(AudioModuleTest, ThePlayersSitOnTheirOwnNodes) {
    EXPECT_NE(root->FindChild("NodeMusic"), nullptr);
    EXPECT_NE(root->FindChild("NodeSound"), nullptr);
    EXPECT_EQ(AudioModule::Instance(), audio);
}

// Turning the switch off leaves the click sounding, and the close press made while it is off adds
// no record, so the count stays at 1. Once it is on again, the same press is heard.
TEST_F(AudioModuleTest, TheSoundSwitchDecidesTheNextPressNotTheSoundPlaying) {
    audio->PlaySound(SoundType::Button_Click);
    EXPECT_EQ(Playing(engine::AudioChannel::Sound), "sound_button_click");
    soundOn = false;
    EXPECT_EQ(Playing(engine::AudioChannel::Sound), "sound_button_click");
    audio->PlaySound(SoundType::Button_Close);
    EXPECT_EQ(sounds->Played().size(), 1u);
    soundOn = true;
    audio->PlaySound(SoundType::Button_Close);
    EXPECT_EQ(Playing(engine::AudioChannel::Sound), "sound_button_close");
}

// The channel holds one clip at a time: the history has two entries, but only the later one is
// playing.
TEST_F(AudioModuleTest, ASecondPressCutsTheFirstSoundOff) {
    audio->PlaySound(SoundType::Button_Click);
    audio->PlaySound(SoundType::Button_Close);
    EXPECT_EQ(Playing(engine::AudioChannel::Sound), "sound_button_close");
    EXPECT_EQ(sounds->Played().size(), 2u);
}

// The request made while the switch is off is dropped, so the test asks again after turning it on.
// The music is expected to loop.
TEST_F(AudioModuleTest, MusicPlaysOnlyWhenSwitchedOn) {
    musicOn = false;
    audio->PlayAudio(MusicType::GameBG);
    EXPECT_EQ(Playing(engine::AudioChannel::Music), std::nullopt);
    musicOn = true;
    audio->PlayAudio(MusicType::GameBG);
    EXPECT_EQ(Playing(engine::AudioChannel::Music), "audio_game_1");
    EXPECT_TRUE(sounds->Played().back().loop);
}

// The device opens on a thread of its own; until the frame that finds it open, the backend in use
// plays, and the music the game state wants starts on the new one as soon as it takes over.
TEST_F(AudioModuleTest, ABackendStillOpeningTakesOverOnTheFirstFrameThatFindsItReady) {
    // The promise plays the part of the opening thread: until it is given a value, the frames find
    // the future not ready and the click lands on the old backend.
    std::promise<std::unique_ptr<engine::AudioBackend>> opening;
    audio->UseBackendWhenReady(opening.get_future());
    state = GameState::Game;
    app.RunFrames(2, kFrame);
    audio->PlaySound(SoundType::Button_Click);
    EXPECT_EQ(Playing(engine::AudioChannel::Sound), "sound_button_click");

    auto opened = std::make_unique<engine::NullAudioBackend>();
    // The raw pointer is taken before the move, as ownership then passes through the promise to
    // the module.
    engine::NullAudioBackend* device = opened.get();
    opening.set_value(std::move(opened));
    // Fulfilling the promise is not enough on its own; the handover waits for the next frame.
    EXPECT_EQ(device->PlayingClip(engine::AudioChannel::Music), std::nullopt);
    app.RunFrames(1, kFrame);
    EXPECT_EQ(&audio->Backend(), device);
    EXPECT_EQ(device->PlayingClip(engine::AudioChannel::Music), "audio_game_1");
    audio->PlaySound(SoundType::Button_Close);
    EXPECT_EQ(device->PlayingClip(engine::AudioChannel::Sound), "sound_button_close");
}

// A device that could not be opened leaves the backend in use in place.
TEST_F(AudioModuleTest, ABackendThatFailedToOpenChangesNothing) {
    // Failure arrives as a ready future holding null, not as an exception, and the old backend
    // must remain the very same object.
    std::promise<std::unique_ptr<engine::AudioBackend>> opening;
    audio->UseBackendWhenReady(opening.get_future());
    opening.set_value(nullptr);
    app.RunFrames(1, kFrame);
    EXPECT_EQ(&audio->Backend(), sounds);
}

struct SwitchCase {
    const char* name;
    std::optional<GameState> state;
    std::optional<std::string> music;
};

class AudioSwitchTest : public AudioModuleTest, public ::testing::WithParamInterface<SwitchCase> {};

// The music is chosen from the game state alone. Loading and the absence of a state both leave the
// channel empty.
TEST_P(AudioSwitchTest, SwitchingMusicOnStartsTheMusicOfTheGameState) {
    state = GetParam().state;
    audio->UpdateAudioMusic();
    EXPECT_EQ(Playing(engine::AudioChannel::Music), GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(States, AudioSwitchTest,
                         ::testing::Values(SwitchCase{"Battle", GameState::Fighting, "audio_fight_1"},
                                           SwitchCase{"World", GameState::Game, "audio_game_1"},
                                           SwitchCase{"Loading", GameState::Loading, std::nullopt},
                                           SwitchCase{"StartScene", std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fight music does not match the Game state on purpose: UpdateAudioMusic must leave music that
// is already playing alone, so the history stays at one entry. With the switch off, the same call
// stops it.
TEST_F(AudioModuleTest, SwitchingMusicOffStopsItAtOnceAndOnAgainLeavesPlayingMusicAlone) {
    state = GameState::Game;
    audio->PlayAudio(MusicType::FightBG);
    audio->UpdateAudioMusic();
    EXPECT_EQ(sounds->Played().size(), 1u);
    musicOn = false;
    audio->UpdateAudioMusic();
    EXPECT_EQ(Playing(engine::AudioChannel::Music), std::nullopt);
}

// Setting the pool up again on a folder that does not exist makes the clip lookup fail. The
// failure is logged under the clip's name and nothing reaches the backend.
TEST_F(AudioModuleTest, AClipMissingFromTheSoundPackagesIsNotPlayed) {
    PoolManager* saved = pool;
    saved->SetDataDirectory("/nonexistent");
    saved->Init();
    audio->PlaySound(SoundType::Button_Click);
    EXPECT_TRUE(sounds->Played().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取Audio失败，audioName = sound_button_click"));
}

} // namespace
