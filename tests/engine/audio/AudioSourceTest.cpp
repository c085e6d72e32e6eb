/*
 * Checks how audio sources turn play, loop, volume and mute settings into calls on a backend. The
 * null backend makes no sound; it keeps a list of started clips and the state of each channel, and
 * a test can end a clip by hand. Each test builds its own backend first and hands it to its
 * sources, so nothing carries over.
 */
#include "engine/audio/AudioSource.h"
#include "base/Log.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioSourceTest, MusicAndSoundPlayOnTheirOwnChannels) {
    NullAudioBackend backend;
    AudioSource music(backend, AudioChannel::Music);
    AudioSource sound(backend, AudioChannel::Sound);
    music.SetLoop(true);
    music.SetVolume(0.5f);

    ASSERT_TRUE(music.Play("audio_game_1"));
    ASSERT_TRUE(sound.Play("sound_button_click"));
    // A channel holds one clip: this replaces the click sound, while the list of started clips
    // keeps both.
    ASSERT_TRUE(sound.Play("sound_button_close"));

    ASSERT_EQ(backend.Played().size(), 3u);
    EXPECT_EQ(backend.Played()[0].channel, AudioChannel::Music);
    EXPECT_TRUE(backend.Played()[0].loop);
    EXPECT_FLOAT_EQ(backend.Played()[0].volume, 0.5f);
    EXPECT_FALSE(backend.Played()[1].loop);
    EXPECT_EQ(backend.PlayingClip(AudioChannel::Music), "audio_game_1");
    EXPECT_EQ(backend.PlayingClip(AudioChannel::Sound), "sound_button_close");
    EXPECT_EQ(sound.Clip(), "sound_button_close");

    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
}

TEST(AudioSourceTest, MuteSilencesWithoutStoppingAndKeepsTheVolume) {
    NullAudioBackend backend;
    AudioSource music(backend, AudioChannel::Music);
    music.SetVolume(0.8f);
    music.SetMute(true);
    music.Play("audio_fight_1");
    // Mute sends a volume of 0 to the backend but leaves the source's own 0.8 alone, so unmuting
    // restores it.
    EXPECT_FLOAT_EQ(backend.Played().back().volume, 0.0f);
    EXPECT_TRUE(music.IsPlaying());

    music.SetMute(false);
    EXPECT_FLOAT_EQ(backend.Volume(AudioChannel::Music), 0.8f);
    // Volumes are limited to the range 0 to 1: 3 becomes 1 and -1 becomes 0.
    music.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    music.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(backend.Volume(AudioChannel::Music), 0.0f);
}

TEST(AudioSourceTest, OnlyClipsThatDoNotLoopFinish) {
    NullAudioBackend backend;
    AudioSource music(backend, AudioChannel::Music);
    AudioSource sound(backend, AudioChannel::Sound);
    music.SetLoop(true);
    music.Play("audio_game_1");
    sound.Play("sound_button_click");
    // Ending a looping clip has no effect, while the same call stops the sound.
    backend.FinishClip(AudioChannel::Music);
    backend.FinishClip(AudioChannel::Sound);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(sound.IsPlaying());
}

TEST(AudioSourceTest, MissingClipStopsTheChannelAndIsReported) {
    // Given a set of names, the backend can play only those clips.
    NullAudioBackend backend(std::set<std::string>{"sound_button_click"});
    AudioSource sound(backend, AudioChannel::Sound);
    ASSERT_TRUE(sound.Play("sound_button_click"));
    CapturedLog log;
    // The failed start also ends the clip that was playing, and nothing is added to the list of
    // started clips.
    EXPECT_FALSE(sound.Play("sound_missing"));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sound_missing"));
    EXPECT_EQ(backend.Played().size(), 1u);
}

} // namespace
} // namespace engine
