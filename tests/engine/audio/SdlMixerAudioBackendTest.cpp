/*
 * Runs the SDL mixer backend on real wave files that the fixture writes into a temporary folder.
 * Audio sources play them through SDL's dummy driver, so neither speakers nor sound hardware are
 * needed. The tests cover looping music, a short sound that ends by itself and clips that must
 * fail with a logged error.
 */
#include "engine/audio/SdlMixerAudioBackend.h"
#include "base/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/TemporaryFolder.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

// Writes the value's bytes as they lie in memory. The type sets the width of the field, so callers
// name it explicitly; WAV expects little-endian order.
template <typename T> void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(value));
}

// A mono 16-bit PCM tone.
void WriteTone(const std::filesystem::path& path, int milliseconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = rate * milliseconds / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 more header bytes plus two per sample. For 500
    // ms that is 11025 samples and 36 + 22050 = 22086.
    Put<uint32_t>(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1);
    Put<uint16_t>(out, 1);
    Put<uint32_t>(out, rate);
    Put<uint32_t>(out, rate * 2);
    Put<uint16_t>(out, 2);
    Put<uint16_t>(out, 16);
    out.write("data", 4);
    Put<uint32_t>(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // 0.06 radians per sample at 22050 Hz is a tone of about 211 Hz, and a peak of 8000 fits
        // easily in 16 bits.
        Put<int16_t>(out, static_cast<int16_t>(8000 * std::sin(i * 0.06)));
    }
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    // The driver has to be chosen before Open, which is where the device is opened. If that fails,
    // the tests are skipped, not failed.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteTone(m_Folder.Path() / "audio_game_1.wav", 500);
        WriteTone(m_Folder.Path() / "sound_button_click.wav", 30);
        std::ofstream(m_Folder.Path() / "sound_broken.wav") << "not a wave file";
        if (!m_Backend.Open()) {
            GTEST_SKIP() << "no audio device opens here, not even SDL's dummy driver";
        }
    }

    // Declared before the backend, which takes its path and is destroyed first.
    test::TemporaryFolder m_Folder;
    SdlMixerAudioBackend m_Backend{m_Folder.Path()};
};

TEST_F(SdlMixerAudioBackendTest, LoopingMusicPlaysUntilStopped) {
    AudioSource music(m_Backend, AudioChannel::Music);
    music.SetLoop(true);
    ASSERT_TRUE(music.Play("audio_game_1"));
    EXPECT_TRUE(music.IsPlaying());
    music.SetMute(true);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SdlMixerAudioBackendTest, ShortSoundEndsByItself) {
    AudioSource sound(m_Backend, AudioChannel::Sound);
    ASSERT_TRUE(sound.Play("sound_button_click"));
    // The 30 ms clip ends in real time, so the loop polls; the limit of 10 s keeps a clip that
    // never ends from hanging the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound.IsPlaying() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SdlMixerAudioBackendTest, ClipsThatCannotBePlayedAreReported) {
    const char* clips[] = {"sound_missing", "sound_broken", "../sound_button_click", "", "a/b"};
    AudioSource sound(m_Backend, AudioChannel::Sound);
    for (const char* clip : clips) {
        // A fresh log for each clip, so an earlier error cannot satisfy the check.
        CapturedLog log;
        EXPECT_FALSE(sound.Play(clip)) << clip;
        EXPECT_FALSE(sound.IsPlaying()) << clip;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("cannot be played: ") + clip)) << clip;
    }
}

} // namespace
} // namespace engine
