// The recipes of the short sounds: blips, clicks, booms, sweeps and voice-like babble.

#include "artgen/sounds.hpp"

#include <cmath>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;

// A negative release, which is the default, becomes 80 % of the length, so a 0.09 s tone gets a
// release of 0.072 s. An explicit 0 is kept, and the loop recipes depend on that. Noise tones pass
// 1 for both frequencies.
Tone tone(double f0, double f1, double length, double gain, Wave w, double attack = 0.003, double release = -1) {
    Tone t;
    t.f0 = f0, t.f1 = f1, t.length = length, t.gain = gain, t.wave = w, t.attack = attack;
    t.release = release < 0 ? length * 0.8 : release;
    return t;
}

// A two-pole resonator over [from, to): the vowel colour of a syllable.
void resonate(Samples& s, size_t from, size_t to, double hz, double q) {
    // The pole radius r stays below 1 for a positive hz and q, which keeps the recursion stable. A
    // larger q moves r towards 1, so the resonance gets narrower and rings longer.
    const double w = 2 * PI * hz / RATE, r = std::exp(-w / (2 * q));
    // a1 and a2 place a conjugate pole pair at radius r and angle w. The input gain g shrinks as r
    // nears 1, offsetting the stronger resonance there.
    const double a1 = -2 * r * std::cos(w), a2 = r * r, g = (1 - r) * 2;
    double y1 = 0, y2 = 0;
    // Filters in place from a zero state, so nothing rings over from an earlier syllable. The size
    // check lets `to` lie past the end of the buffer.
    for (size_t i = from; i < to && i < s.size(); ++i) {
        const double y = g * s[i] - a1 * y1 - a2 * y2;
        y2 = y1, y1 = y;
        s[i] = static_cast<float>(y);
    }
}

// Babble: syllables of a buzzing source coloured by random vowels. bank picks the pitch and
// the character; index the words said.
Samples voice(int bank, int index) {
    // A pitch of 0 goes with the noise banks. spread is the fraction a syllable's pitch may stray
    // either way, and syllables is the least number spoken.
    struct Bank {
        double pitch, spread, vibrato;
        Wave wave;
        int syllables;
    };
    // The row order must match the Voice enum in sounds_table.cpp, and there must be eight rows
    // because the bank is masked with 7.
    static constexpr Bank BANKS[] = {
        {150, 0.25, 0.00, Wave::saw, 4},   {120, 0.20, 0.00, Wave::saw, 5},  {230, 0.25, 0.01, Wave::saw, 5},
        {90, 0.15, 0.05, Wave::square, 4}, {0, 0.0, 0.0, Wave::noise, 3},     {260, 0.40, 0.08, Wave::saw, 3},
        {320, 0.30, 0.02, Wave::triangle, 5}, {0, 0.0, 0.0, Wave::noise, 4},
    };
    static constexpr double VOWELS[] = {700, 500, 350, 900, 600, 300, 1100};
    const Bank& b = BANKS[bank & 7];
    // The seed depends on bank and index alone, so a phrase comes out the same on each run: bank
    // 2, index 3 gives 7000 + 262 + 51 = 7313. Adding, removing or reordering draws below changes
    // the voices.
    Rng rng(static_cast<std::uint64_t>(7000 + bank * 131 + index * 17));
    Samples s;
    double at = 0.02;
    const int n = b.syllables + static_cast<int>(rng.below(3));
    for (int k = 0; k < n; ++k) {
        const double len = rng.range(0.07, 0.16);
        // With a pitch of 120 and a spread of 0.20 this lands between 96 and 144 Hz. Noise banks
        // have no pitch and take the placeholder 1.
        const double f = b.pitch > 0 ? b.pitch * (1 + rng.range(-b.spread, b.spread)) : 1;
        Tone t = tone(f, f * rng.range(0.9, 1.1), len, b.wave == Wave::noise ? 0.35 : 0.6, b.wave, 0.015, len * 0.4);
        t.vibrato = b.vibrato;
        const size_t from = static_cast<size_t>(at * RATE);
        add_tone(s, at, t, rng);
        // Must follow add_tone, which supplies the samples to colour. The next syllable starts at
        // least 0.01 s after this one ends, so filtering from `from` to the end leaves earlier
        // syllables alone.
        resonate(s, from, s.size(), VOWELS[rng.below(7)], b.wave == Wave::noise ? 3 : 5);
        at += len + rng.range(0.01, 0.05);
    }
    // Scaling comes last because the resonator changes the level differently for each vowel.
    normalize(s, 0.8);
    return s;
}

// Bursts of 0.12 s start every 0.16 s, so each is filtered apart from the one before. The pitch
// drops 4 % a burst: a long laugh starting at 200 Hz has its eighth at about 150 Hz.
Samples laugh(bool long_laugh, int seed) {
    Rng rng(static_cast<std::uint64_t>(900 + seed));
    Samples s;
    const int n = long_laugh ? 8 : 4;
    double f = rng.range(160, 240);
    for (int k = 0; k < n; ++k) {
        const size_t from = static_cast<size_t>(k * 0.16 * RATE);
        add_tone(s, k * 0.16, tone(f, f * 0.9, 0.12, 0.6, Wave::saw, 0.01, 0.06), rng);
        resonate(s, from, s.size(), 800, 4);
        f *= 0.96;
    }
    normalize(s, 0.8);
    return s;
}

}  // namespace

// Each recipe mixes its tones into an initially empty buffer, which is levelled once after the
// switch. Where a recipe calls lowpass, the filter reaches only what was added before it, so the
// order of those calls shapes the sound.
Samples synth_sound(const SoundDef& d) {
    Samples s;
    // Seeding by number gives sounds that share a recipe different noise, yet the same noise on
    // each run. voice() and laugh() seed their own generators instead.
    Rng rng(static_cast<std::uint64_t>(d.number * 7919 + 13));
    const int v = d.variant;
    switch (d.recipe) {
        case Recipe::pop:
            // The starting pitch falls 300 Hz per variant and would reach 0 at variant 3.
            add_tone(s, 0, tone(900 - 300 * v, 180, 0.09, 0.8, Wave::sine), rng);
            add_tone(s, 0, tone(1, 1, 0.02, 0.3, Wave::noise), rng);
            break;
        case Recipe::shot:
            add_tone(s, 0, tone(1400 - 200 * v, 300, 0.07, 0.5, Wave::square), rng);
            add_tone(s, 0, tone(1, 1, 0.04, 0.3, Wave::noise), rng);
            break;
        case Recipe::laser:
            add_tone(s, 0, tone(2200 - 500 * v, 200 + 100 * v, 0.35, 0.6, Wave::saw), rng);
            lowpass(s, 5000);
            break;
        case Recipe::beam:
            add_tone(s, 0, tone(200, 1600, 0.6, 0.5, Wave::triangle, 0.05, 0.3), rng);
            add_tone(s, 0, tone(400, 3200, 0.6, 0.2, Wave::sine, 0.05, 0.3), rng);
            break;
        case Recipe::hum_loop: {
            // Whole periods only, so the loop has no click at its seam.
            const double f = 110.0 * (1 + v);
            // The zero release has to be passed: leaving it out would give a 1.6 s release and an
            // audible dip at each repeat. At variant 1, 220 Hz for 2 s makes 440 whole periods.
            Tone t = tone(f, f, 2.0, 0.5, Wave::triangle, 0, 0);
            add_tone(s, 0, t, rng);
            add_tone(s, 0, tone(f * 2, f * 2, 2.0, 0.2, Wave::sine, 0, 0), rng);
            break;
        }
        case Recipe::boom:
            add_tone(s, 0, tone(1, 1, 0.9, 1.0, Wave::noise, 0.002, 0.85), rng);
            // Muffles the noise before the low sweep is added, so the sweep keeps its full
            // strength.
            lowpass(s, 600);
            add_tone(s, 0, tone(120, 35, 0.7, 0.7, Wave::sine), rng);
            break;
        case Recipe::click:
            add_tone(s, 0, tone(2000 + 500 * v, 1500 + 400 * v, 0.03, 0.6, Wave::square, 0.001), rng);
            add_tone(s, 0, tone(1, 1, 0.01, 0.3, Wave::noise, 0.001), rng);
            break;
        case Recipe::tick: add_tone(s, 0, tone(3000 - 1200 * v, 2500, 0.02, 0.5, Wave::sine, 0.001), rng); break;
        case Recipe::blip: {
            // The fillers use their own number as variant, so this folds it into notes 0 to 23;
            // number 100 plays note 4.
            const double f = note_hz(static_cast<double>(v % 24));
            add_tone(s, 0, tone(f, f * 1.5, 0.08, 0.5, Wave::square), rng);
            break;
        }
        case Recipe::fanfare:
            for (int k = 0; k < 4; ++k) {
                // Plays notes 3, 7, 11 and 15. The first three last 0.14 s but start 0.12 s apart,
                // so they overlap slightly, and the last is held for 0.6 s.
                const double f = note_hz(3 + (k < 3 ? k * 4 : 12));
                add_tone(s, 0.12 * k, tone(f, f, k < 3 ? 0.14 : 0.6, 0.35, Wave::square, 0.005, 0.1), rng);
            }
            break;
        case Recipe::sad_end:
            for (int k = 0; k < 3; ++k) {
                const double f = note_hz(-2 - k * 2 - v);
                add_tone(s, 0.25 * k, tone(f, f * 0.98, 0.3, 0.4, Wave::triangle), rng);
            }
            break;
        case Recipe::alert:
            // The variant adds beeps: variant 2 gives four, alternating 880 and 660 Hz.
            for (int k = 0; k < 2 + v; ++k)
                add_tone(s, 0.15 * k, tone(k % 2 ? 660 : 880, k % 2 ? 660 : 880, 0.12, 0.4, Wave::square), rng);
            break;
        case Recipe::refuse:
            add_tone(s, 0, tone(220, 220, 0.1, 0.5, Wave::square), rng);
            add_tone(s, 0.12, tone(160 - 20 * v, 150, 0.18, 0.5, Wave::square), rng);
            break;
        // The low four bits are the bank and the rest the phrase, as make_table packs them: 50 is
        // bank 2, phrase 3.
        case Recipe::voice: s = voice(v & 15, v >> 4); break;
        case Recipe::laugh: s = laugh((v & 15) == 1, v >> 4); break;
        case Recipe::coo:
            for (int k = 0; k < 3; ++k)
                add_tone(s, 0.2 * k, tone(400 + 300 * v, 330 + 300 * v, 0.18, 0.5, Wave::sine, 0.03, 0.1), rng);
            break;
        case Recipe::tv_on:
            add_tone(s, 0, tone(60 + 200 * v, 6000, 0.5, 0.35, Wave::sine, 0.01, 0.1), rng);
            add_tone(s, 0, tone(1, 1, 0.6, 0.25, Wave::noise, 0.2, 0.3), rng);
            break;
        case Recipe::scream: {
            Tone t = tone(500, 900, 1.2, 0.6, Wave::saw, 0.05, 0.5);
            t.vibrato = 0.04;
            add_tone(s, 0, t, rng);
            lowpass(s, 3000);
            break;
        }
        case Recipe::noise_loop:
            add_tone(s, 0, tone(1, 1, 2.0, 0.4, Wave::noise, 0, 0), rng);
            lowpass(s, 4000);
            break;
        case Recipe::warp:
            add_tone(s, 0, tone(80, 1200 - 400 * v, 1.5, 0.5, Wave::saw, 0.2, 0.5), rng);
            lowpass(s, 2500);
            break;
        case Recipe::heal:
            for (int k = 0; k < 3; ++k) {
                const double f = note_hz(5 + 4 * k + 2 * v);
                add_tone(s, 0.07 * k, tone(f, f, 0.2, 0.35, Wave::sine), rng);
            }
            break;
        case Recipe::pickup: {
            const double f = note_hz(7 + 2 * v);
            add_tone(s, 0, tone(f, f * 2, 0.12, 0.45, Wave::square), rng);
            break;
        }
        case Recipe::coin:
            add_tone(s, 0, tone(note_hz(14 + v), note_hz(14 + v), 0.07, 0.4, Wave::square), rng);
            add_tone(s, 0.07, tone(note_hz(19 + v), note_hz(19 + v), 0.35, 0.4, Wave::square), rng);
            break;
        case Recipe::hit:
            add_tone(s, 0, tone(1, 1, 0.15, 0.7, Wave::noise), rng);
            // The table steps this variant by 16 per number, so v >> 4 counts 0 to 3 over the four
            // hurt sounds. The cutoff climbs from 1500 to 2400 while the thump's start falls from
            // 300 to 240 Hz.
            lowpass(s, 1500 + 300 * (v >> 4));
            add_tone(s, 0, tone(300 - 20 * (v >> 4), 80, 0.15, 0.6, Wave::sine), rng);
            break;
        case Recipe::stomp:
            add_tone(s, 0, tone(90 + 200 * v, 40, 0.25, 0.9, Wave::sine, 0.001), rng);
            add_tone(s, 0, tone(1, 1, 0.05, 0.4, Wave::noise), rng);
            break;
        case Recipe::shutter:
            add_tone(s, 0, tone(1, 1, 0.03, 0.6, Wave::noise, 0.001), rng);
            add_tone(s, 0.09, tone(1, 1, 0.04, 0.5, Wave::noise, 0.001), rng);
            break;
        case Recipe::whoosh_loop:
            // Variant 0 is a one-second loop without fades; any other is a half-second one-shot
            // that fades in and out.
            add_tone(s, 0, tone(1, 1, v ? 0.5 : 1.0, 0.5, Wave::noise, v ? 0.01 : 0, v ? 0.3 : 0), rng);
            lowpass(s, v ? 2500 : 900);
            break;
        case Recipe::flush:
            add_tone(s, 0, tone(1, 1, 1.2, 0.6, Wave::noise, 0.1, 0.6), rng);
            lowpass(s, 700);
            add_tone(s, 0, tone(300, 120, 1.2, 0.2, Wave::sine, 0.1, 0.6), rng);
            break;
        case Recipe::crack:
            add_tone(s, 0, tone(1, 1, 0.08 + 0.2 * v, 0.7, Wave::noise, 0.001), rng);
            add_tone(s, 0, tone(3000, 1500, 0.1 + 0.2 * v, 0.3, Wave::triangle, 0.001), rng);
            break;
        // Returns at once, so music skips the levelling below, and its intensity curve is dropped
        // here.
        case Recipe::music: return synth_music(d).audio;
    }
    normalize(s, 0.85);
    return s;
}

}  // namespace artgen
