#pragma once
// Sound synthesis for the generated sounds and music, WAV output for the effects (22050 Hz,
// mono, 16-bit PCM) and Ogg Vorbis for the music.

#include "artgen/image.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

constexpr int RATE = 22050;
using Samples = std::vector<float>;

enum class Wave { sine, square, saw, triangle, noise };

// One note: frequency glides from f0 to f1 over its length; the envelope rises over attack
// and falls over release (both seconds), holding in between.
struct Tone {
    double f0 = 440, f1 = 440;
    double length = 0.1;
    double attack = 0.005, release = 0.05;
    double gain = 0.5;
    Wave wave = Wave::sine;
    double vibrato = 0;  // depth as a fraction of the frequency, at 6 Hz
};

// Mixes the tone into s starting at time at (seconds); s grows as needed.
void add_tone(Samples& s, double at, const Tone& t, Rng& rng);
// One-pole low-pass over the samples from start (seconds) on.
void lowpass(Samples& s, double cutoff_hz, double start = 0);
// Scales the loudest sample to peak.
void normalize(Samples& s, double peak);
// Pads with silence (or cuts) to exactly seconds.
void fit_length(Samples& s, double seconds);
double seconds_of(const Samples& s);

std::vector<std::uint8_t> wav_bytes(const Samples& s);
bool write_wav(const std::string& path, const Samples& s);
// Ogg Vorbis (mono, 22050 Hz, variable bit rate) for the music tracks; empty on failure.
std::vector<std::uint8_t> ogg_vorbis_bytes(const Samples& s);
bool write_ogg(const std::string& path, const Samples& s);

// The frequency of a note counted in semitones from A4 (440 Hz).
double note_hz(double semitones_from_a4);

}  // namespace artgen
