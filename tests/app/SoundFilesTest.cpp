/*
 * Compares each sound file in the data folder with the score it is rendered from: the header must
 * describe 16-bit mono at the score's rate, the length must match its beats, and the samples must
 * not be silent.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, which then fails JSON parsing or the size
// check.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads a little-endian number from its highest byte down: bytes 0x22 0x56 give 0x5622, which is
// 22050. Reading past the end throws.
uint32_t Le(const std::string& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

// The number after the colon is the note's beats, and a note without one lasts one beat, so "a"
// and "b:0.5" make 1.5.
double Beats(const nlohmann::json& notes) {
    double beats = 0;
    for (const auto& note : notes) {
        std::string text = note.get<std::string>();
        size_t colon = text.find(':');
        beats += colon == std::string::npos ? 1.0 : std::stod(text.substr(colon + 1));
    }
    return beats;
}

class SoundFilesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundFilesTest, EveryScoreIsRenderedToAMonoWaveOfItsLength) {
    std::string name = GetParam();
    nlohmann::json score =
        nlohmann::json::parse(ReadFile(std::filesystem::path(SB_TEST_SOUND_SCORES) / (name + ".json")));
    std::string wav = ReadFile(std::filesystem::path(SB_TEST_DATA_DIR) / "sounds" / (name + ".wav"));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 22, 2), 1u);
    EXPECT_EQ(Le(wav, 24, 4), score.value("sampleRate", 22050u));
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    // Each mono sample takes two bytes.
    uint32_t samples = Le(wav, 40, 4) / 2;
    EXPECT_EQ(wav.size(), 44u + samples * 2);

    double seconds = 60.0 / score.value("bpm", 100.0);
    // Notes and chord sound together, so the longer sets the length. At 100 bpm a beat is 0.6
    // seconds, so four beats at 22050 give 52920 samples, with 10 ms of tolerance.
    double beats = std::max(Beats(score["notes"]), score.contains("chord") ? Beats(score["chord"]) : 0.0);
    EXPECT_NEAR(samples, beats * seconds * score.value("sampleRate", 22050),
                score.value("sampleRate", 22050) * 0.01);

    int peak = 0;
    for (uint32_t i = 0; i < samples; ++i) {
        // The cast restores the sign of the 16-bit sample.
        peak = std::max(peak, std::abs(static_cast<int16_t>(Le(wav, 44 + 2 * i, 2))));
    }
    EXPECT_GT(peak, 1000) << "the clip is silent";
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundFilesTest,
                         ::testing::Values("audio_game_1", "audio_fight_1", "sound_button_click",
                                           "sound_button_close"));

} // namespace
