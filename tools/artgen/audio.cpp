/*
 * Builds sound as mono float samples and encodes it as 16-bit WAV. Tones are summed into one
 * buffer that grows to hold them, and the filter, the scaling and the length change then work on
 * that buffer in place. The sum has no limit of its own, so scaling belongs after the last tone
 * and before encoding, which clips whatever lies beyond 1. Times in seconds become sample counts
 * by multiplying with RATE and dropping the fraction.
 */
#include "artgen/audio.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace artgen {

namespace {
constexpr double PI = 3.14159265358979323846;

// Writes the low byte first whatever the machine's byte order, as WAV requires.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

double note_hz(double semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

void add_tone(Samples& s, double at, const Tone& t, Rng& rng) {
    const size_t start = static_cast<size_t>(std::max(0.0, at) * RATE);
    const size_t n = static_cast<size_t>(t.length * RATE);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double k = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        // The glide is even in pitch, not in hertz: from 440 to 880 the middle is about 622. Equal
        // ends skip the division, so 0 to 0 is allowed.
        double f = t.f0 == t.f1 ? t.f0 : t.f0 * std::pow(t.f1 / t.f0, k);
        if (t.vibrato > 0) f *= 1 + t.vibrato * std::sin(2 * PI * 6 * time);
        // Summing the phase sample by sample keeps the wave continuous while the frequency
        // changes.
        phase += f / RATE;
        phase -= std::floor(phase);
        double v = 0;
        switch (t.wave) {
            case Wave::sine: v = std::sin(2 * PI * phase); break;
            case Wave::square: v = phase < 0.5 ? 0.6 : -0.6; break;
            case Wave::saw: v = 2 * phase - 1; break;
            case Wave::triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::noise: v = rng.uniform() * 2 - 1; break;
        }
        double env = 1;
        if (t.attack > 0 && time < t.attack) env = time / t.attack;
        const double left = t.length - time;
        if (t.release > 0 && left < t.release) env *= std::max(0.0, left / t.release);
        s[start + i] += static_cast<float>(v * env * t.gain);
    }
}

void lowpass(Samples& s, double cutoff_hz, double start) {
    const double a = 1 - std::exp(-2 * PI * cutoff_hz / RATE);
    double y = 0;
    for (size_t i = static_cast<size_t>(start * RATE); i < s.size(); ++i) {
        y += a * (s[i] - y);
        s[i] = static_cast<float>(y);
    }
}

void normalize(Samples& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // Silence has no peak to scale and would divide by zero.
    if (m <= 0) return;
    const float k = static_cast<float>(peak / m);
    for (float& v : s) v *= k;
}

void fit_length(Samples& s, double seconds) { s.resize(static_cast<size_t>(seconds * RATE), 0.0f); }

double seconds_of(const Samples& s) { return static_cast<double>(s.size()) / RATE; }

std::vector<std::uint8_t> wav_bytes(const Samples& s) {
    std::vector<std::uint8_t> out;
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header, plus the samples.
    put_le(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_le(out, 16, 4);
    put_le(out, 1, 2);         // PCM
    put_le(out, 1, 2);         // mono
    put_le(out, RATE, 4);
    put_le(out, RATE * 2, 4);  // bytes a second
    put_le(out, 2, 2);         // bytes a frame
    put_le(out, 16, 2);        // bits a sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put_le(out, data, 4);
    for (float v : s) {
        // Clamping first keeps loud samples from wrapping round to the opposite sign.
        const int q = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        put_le(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
    }
    return out;
}

bool write_wav(const std::string& path, const Samples& s) {
    const std::vector<std::uint8_t> b = wav_bytes(s);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

}  // namespace artgen
