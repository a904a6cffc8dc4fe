// The music: synthesized loops that follow an intensity curve, section by section, and the
// curve itself as the game's ".madness" bytes (one per 1/60 s), so the loud passages of the
// music and of the curve fall together.

#include "artgen/sounds.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

struct MusicStyle {
    double seconds;
    double bpm;
    int root;                     // semitones from A4
    std::vector<double> sections; // intensity of each section, in order
    double hiss;                  // tape noise level (the menu noise track)
};

// Game tracks are long enough for the developer jump to 104 s and change between quiet and
// loud passages; menu tracks are short and calm.
MusicStyle style_of(int number) {
    switch (number) {
        case 113: return {112, 120, -9, {0.15, 0.45, 0.8, 0.3, 1.0, 0.55, 0.95}, 0};
        case 114: return {112, 128, -7, {0.25, 0.7, 0.35, 0.9, 0.2, 1.0, 0.6}, 0};
        case 115: return {112, 112, -5, {0.1, 0.5, 1.0, 0.4, 0.75, 0.25, 0.9}, 0};
        case 116: return {112, 140, -11, {0.3, 0.85, 0.45, 1.0, 0.15, 0.7, 1.0}, 0};
        case 1007: return {16, 150, -4, {0.95, 1.0}, 0};        // the brainform
        case 1008: return {8, 90, -14, {0.1}, 0.6};            // the menu noise
        default: {                                              // menu tracks 107..112
            const int k = number - 107;
            return {32, 88.0 + 4 * k, -12 + 2 * k, {0.2 + 0.03 * k, 0.45, 0.3 + 0.02 * k, 0.5}, 0};
        }
    }
}

// The intensity at time t: the section's level, with two-second ramps between sections.
double intensity_at(const MusicStyle& m, double t) {
    const double len = m.seconds / static_cast<double>(m.sections.size());
    const double pos = std::clamp(t, 0.0, m.seconds) / len;
    const size_t i = std::min(static_cast<size_t>(pos), m.sections.size() - 1);
    const double into = (pos - static_cast<double>(i)) * len;
    const double here = m.sections[i];
    if (into < 2 && i > 0) return m.sections[i - 1] + (here - m.sections[i - 1]) * into / 2;
    return here;
}

void drums(Samples& s, const MusicStyle& m, double at, double beat, int b, double level, Rng& rng) {
    if (level > 0.3 || b % 2 == 0) {
        Tone kick{120, 40, 0.22, 0.002, 0.15, 0.35 + 0.45 * level, Wave::sine, 0};
        add_tone(s, at, kick, rng);
    }
    if (level > 0.45 && b % 2 == 1) add_tone(s, at, {1, 1, 0.12, 0.002, 0.1, 0.3 * level, Wave::noise, 0}, rng);
    const int hats = level > 0.75 ? 4 : level > 0.35 ? 2 : 0;
    for (int h = 0; h < hats; ++h)
        add_tone(s, at + beat * h / hats, {1, 1, 0.03, 0.001, 0.02, 0.12 * level, Wave::noise, 0}, rng);
}

void tonal(Samples& pad, Samples& bass, const MusicStyle& m, double at, double beat, int bar, double level,
           Rng& rng) {
    static constexpr int PROGRESSION[4] = {0, -4, 3, -2};  // i VI III VII of the minor key
    const int r = m.root + PROGRESSION[bar % 4];
    const double bar_len = 4 * beat;
    for (int iv : {0, 3, 7})
        add_tone(pad, at, {note_hz(r + iv), note_hz(r + iv), bar_len, 0.3, 0.3, 0.06 + 0.05 * level, Wave::triangle, 0.003},
                 rng);
    static constexpr int BASS[8] = {0, 0, 7, 0, 0, 12, 7, 0};
    for (int e = 0; e < 8; ++e) {
        const double f = note_hz(r - 24 + BASS[e]);
        add_tone(bass, at + e * beat / 2, {f, f, beat / 2 * 0.9, 0.005, 0.05, 0.18 + 0.17 * level, Wave::saw, 0}, rng);
    }
    if (level > 0.6) {
        static constexpr int ARP[4] = {0, 3, 7, 12};
        for (int e = 0; e < 16; ++e) {
            const double f = note_hz(r + 12 + ARP[(e + bar) % 4]);
            add_tone(pad, at + e * beat / 4, {f, f, beat / 4 * 0.8, 0.002, 0.04, 0.07 * level, Wave::square, 0}, rng);
        }
    }
    if (level > 0.85) {
        static constexpr int LEAD[8] = {12, 10, 7, 10, 15, 12, 10, 7};
        for (int e = 0; e < 2; ++e) {
            const double f = note_hz(r + 12 + LEAD[(bar * 2 + e) % 8]);
            add_tone(pad, at + e * 2 * beat, {f, f, 2 * beat * 0.9, 0.02, 0.3, 0.1, Wave::saw, 0.01}, rng);
        }
    }
}

}  // namespace

const std::vector<int>& madness_tracks() {
    // The curves by loading order: "track0.madness" belongs to sound 113, and so on.
    static const std::vector<int> tracks = {113, 114, 115, 116};
    return tracks;
}

MusicTrack synth_music(const SoundDef& d) {
    const MusicStyle m = style_of(d.number);
    Rng rng(static_cast<std::uint64_t>(d.number) * 104729u);
    const double beat = 60.0 / m.bpm;
    Samples drum_s, pad_s, bass_s;
    for (int bar = 0; bar * 4 * beat < m.seconds; ++bar) {
        const double at = bar * 4 * beat;
        const double level = intensity_at(m, at);
        tonal(pad_s, bass_s, m, at, beat, bar, level, rng);
        for (int b = 0; b < 4; ++b) drums(drum_s, m, at + b * beat, beat, b, intensity_at(m, at + b * beat), rng);
    }
    lowpass(bass_s, 500);
    MusicTrack out;
    Samples& s = out.audio;
    fit_length(s, m.seconds);
    for (Samples* layer : {&drum_s, &pad_s, &bass_s})
        for (size_t i = 0; i < s.size() && i < layer->size(); ++i) s[i] += (*layer)[i];
    if (m.hiss > 0) {
        Samples hiss;
        add_tone(hiss, 0, {1, 1, m.seconds, 0, 0, m.hiss, Wave::noise, 0}, rng);
        lowpass(hiss, 3000);
        for (size_t i = 0; i < s.size() && i < hiss.size(); ++i) s[i] += hiss[i];
    }
    normalize(s, 0.8);

    // The curve: the section level, lifted briefly on every beat while the drums play, and
    // three seconds past the end for the look-ahead.
    const int bytes = static_cast<int>(std::lround((m.seconds + 3) * 60));
    out.madness.resize(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i) {
        const double t = std::fmod(i / 60.0, m.seconds);
        const double level = intensity_at(m, t);
        const double since_beat = std::fmod(t, beat) / beat;
        const double accent = level > 0.3 ? 0.12 * std::exp(-6 * since_beat) : 0;
        out.madness[static_cast<size_t>(i)] =
            static_cast<std::uint8_t>(std::clamp(std::lround(255 * std::min(1.0, level * 0.88 + accent)), 0L, 255L));
    }
    return out;
}

}  // namespace artgen
