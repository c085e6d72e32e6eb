// sb-gen-audio SCORE.json OUT.wav: renders a score of notes into a 16-bit mono WAV file.
//
// A score: {"sampleRate": 22050, "bpm": 100, "wave": "sine" | "triangle" | "square", "volume": 0.4,
//           "notes": ["C4:1", "E4:0.5", "R:1", ...]} where each note is a pitch (or R for a rest)
// and its length in beats; "chord": ["C3:4", ...] plays a second voice under the melody.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Note {
    std::optional<double> frequency;
    double beats = 1;
};

// Gives the pitch in hertz by equal temperament. Empty text and "R" give no value, which Render
// plays as silence; text it cannot read throws, and main reports it.
std::optional<double> Frequency(const std::string& pitch) {
    // The index of a letter here is its semitone above C, with blanks holding the places of the
    // sharps: C is 0, D 2, E 4, F 5 and B 11.
    static const std::string kNames = "C D EF G A B";
    if (pitch.empty() || pitch == "R") {
        return std::nullopt;
    }
    size_t semitone = kNames.find(pitch[0]);
    if (semitone == std::string::npos || pitch.size() < 2) {
        throw std::runtime_error("bad pitch " + pitch);
    }
    size_t at = 1;
    int offset = static_cast<int>(semitone);
    if (pitch[at] == '#') {
        ++offset;
        ++at;
    } else if (pitch[at] == 'b') {
        --offset;
        ++at;
    }
    // With no digits left, as in "C#", stoi throws and the score is rejected.
    int octave = std::stoi(pitch.substr(at));
    // "A4" gives 12 * 5 + 9 = 69, the MIDI number of 440 Hz. An accidental may cross the octave:
    // "Cb4" gives 59, the same as "B3".
    int midi = 12 * (octave + 1) + offset;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> ParseNotes(const nlohmann::json& list) {
    std::vector<Note> notes;
    for (const auto& item : list) {
        std::string text = item.get<std::string>();
        size_t colon = text.find(':');
        Note note;
        note.frequency = Frequency(text.substr(0, colon));
        // Without a colon the substr above has already taken the whole text as the pitch, so "C4"
        // means the same as "C4:1".
        note.beats = colon == std::string::npos ? 1.0 : std::stod(text.substr(colon + 1));
        notes.push_back(note);
    }
    return notes;
}

double Wave(const std::string& shape, double phase) {
    double cycle = phase - std::floor(phase);
    if (shape == "square") {
        return cycle < 0.5 ? 1.0 : -1.0;
    }
    if (shape == "triangle") {
        // Starts at its peak: cycle 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        return 4.0 * std::abs(cycle - 0.5) - 1.0;
    }
    // Any other shape name ends up here as a sine.
    return std::sin(2.0 * std::numbers::pi * cycle);
}

// Adds a voice into the buffer; each note fades in and out so notes do not click.
void Render(std::vector<double>& buffer, const std::vector<Note>& notes, double secondsPerBeat,
            int sampleRate, const std::string& shape, double volume) {
    // Each call starts again at sample 0, which is what lays the chord under the melody instead of
    // after it.
    size_t at = 0;
    for (const Note& note : notes) {
        // At 120 bpm and 22050 samples a second, one beat is 0.5 s or 11025 samples; a fraction of
        // a sample is dropped.
        auto length = static_cast<size_t>(note.beats * secondsPerBeat * sampleRate);
        // Done for rests too, so a rest at the end still lengthens the file. Samples from an
        // earlier voice are kept.
        if (buffer.size() < at + length) {
            buffer.resize(at + length, 0.0);
        }
        if (note.frequency) {
            double attack = 0.01 * sampleRate;
            for (size_t i = 0; i < length; ++i) {
                double t = static_cast<double>(i) / sampleRate;
                // A linear rise over the first 10 ms times a decay that reaches e^-3, about 5
                // percent, at the end of the note whatever its length.
                double envelope =
                    std::min(1.0, i / attack) * std::exp(-3.0 * i / static_cast<double>(length));
                buffer[at + i] += volume * envelope * Wave(shape, *note.frequency * t);
            }
        }
        at += length;
    }
}

// Appends the lowest bytes of the value, least significant first, as WAV wants them: 16 in 4 bytes
// is 10 00 00 00.
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::string WavBytes(const std::vector<double>& samples, int sampleRate) {
    std::string data;
    for (double sample : samples) {
        // Summed voices can pass 1.0, and without the clamp the cast to 16 bits would not fit.
        double clamped = std::max(-1.0, std::min(1.0, sample));
        PutLe(data, static_cast<uint16_t>(static_cast<int16_t>(clamped * 32767)), 2);
    }
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36.
    PutLe(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<uint32_t>(sampleRate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sb-gen-audio SCORE.json OUT.wav\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        nlohmann::json score = nlohmann::json::parse(in);
        int sampleRate = score.value("sampleRate", 22050);
        double secondsPerBeat = 60.0 / score.value("bpm", 100.0);
        std::string shape = score.value("wave", "sine");
        double volume = score.value("volume", 0.4);
        std::vector<double> samples;
        // The score must have "notes": at() throws without it, while the settings above fall back
        // to defaults. The output is opened after rendering, so a bad score leaves an old file
        // alone.
        Render(samples, ParseNotes(score.at("notes")), secondsPerBeat, sampleRate, shape, volume);
        if (score.contains("chord")) {
            Render(samples, ParseNotes(score["chord"]), secondsPerBeat, sampleRate, "sine", volume * 0.5);
        }
        std::ofstream out(argv[2], std::ios::binary);
        out << WavBytes(samples, sampleRate);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
