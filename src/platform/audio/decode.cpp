/*
 * Turns WAV or Ogg Vorbis bytes held in memory into interleaved 16-bit samples. open_decoder()
 * picks the decoder from the first four bytes; its constructor checks the headers and reports
 * trouble through the error string, and usable() decides whether the caller gets it. Lengths and
 * positions are counted in frames, one sample for each channel. A decoder can be read bit by bit,
 * or decode_all() drains it in pieces and corrects the frame count to what really came out.
 */
#include "platform/audio/decode.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace audio::detail {

namespace {

// Assembled byte by byte, so neither host byte order nor alignment matters: 44 AC 00 00 in hex
// gives 44100. The top byte is widened before its shift because a value of 128 or more would not
// fit a signed int.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

constexpr int MAX_RATE = 384000;
// With MAX_RATE this bounds a sound to 1,382,400,000 frames, which still fits in 32 bits; the
// Vorbis seek relies on that when it narrows the frame number.
constexpr std::uint64_t MAX_SECONDS = 3600;  // no sound of the game is longer than an hour

// --- WAV --------------------------------------------------------------------------------

enum class SampleType { pcm, ieee_float };

// Reads samples straight from the file's bytes, which it keeps alive through shared ownership.
// parse() finds the data chunk and sets the layout; after that only frame_ changes.
class WavDecoder final : public Decoder {
public:
    // Reads the chunk list; leaves format_.channels at 0 when the file is unusable.
    WavDecoder(std::shared_ptr<const Bytes> bytes, std::string& error) : bytes_(std::move(bytes)) { parse(error); }

    bool usable() const { return format_.channels > 0; }

    std::uint64_t read(std::int16_t* out, std::uint64_t frames) override {
        // frame_ is never beyond format_.frames, so the subtraction cannot wrap. At the end n is
        // 0, and the caller sees a short read.
        const std::uint64_t n = std::min(frames, format_.frames - frame_);
        const std::uint8_t* p = bytes_->data() + data_ + frame_ * block_;
        const std::uint64_t samples = n * std::uint64_t(format_.channels);
        for (std::uint64_t i = 0; i < samples; ++i, p += width_) out[i] = sample(p);
        frame_ += n;
        return n;
    }

    bool seek(std::uint64_t frame) override {
        frame_ = std::min(frame, format_.frames);
        return true;
    }

private:
    std::int16_t sample(const std::uint8_t* p) const {
        if (type_ == SampleType::ieee_float) {
            float f;
            std::uint32_t u = le32(p);
            std::memcpy(&f, &u, sizeof f);
            if (!(f == f)) f = 0;  // NaN
            // Clamped first because converting an out-of-range float to an integer is undefined.
            // 0.5 becomes 16383.
            return std::int16_t(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
        }
        switch (width_) {
            // Silence at 128 maps to 0, 255 to 32512 and 0 to -32768.
            case 1: return std::int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
            case 2: return std::int16_t(le16(p));
            case 3: return std::int16_t(le16(p + 1));              // keep the top 16 of 24 bits
            default: return std::int16_t(le16(p + 2));             // keep the top 16 of 32 bits
        }
    }

    // Walks the chunks after the 12-byte file header, skipping unknown ones, until the data chunk
    // hands over to finish(). The fmt chunk must come first, since the samples cannot be
    // interpreted without it.
    void parse(std::string& error) {
        const Bytes& b = *bytes_;
        if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
            error = "not a RIFF/WAVE file";
            return;
        }
        bool have_fmt = false;
        int channels = 0, bits = 0;
        std::uint32_t rate = 0;
        std::uint16_t block = 0;
        size_t pos = 12;
        while (pos + 8 <= b.size()) {
            const std::uint8_t* chunk = b.data() + pos;
            const std::uint64_t size = le32(chunk + 4);
            const size_t body = pos + 8;
            // The loop condition guarantees eight bytes from pos, so body cannot lie past the end
            // and this cannot wrap.
            const size_t avail = b.size() - body;
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                if (size < 16 || avail < 16) { error = "short fmt chunk"; return; }
                const std::uint8_t* f = b.data() + body;
                std::uint16_t tag = le16(f);
                // A chunk too short to hold the sub-format keeps the extensible tag and is
                // rejected below as unsupported.
                if (tag == 0xFFFE && size >= 26 && avail >= 26) tag = le16(f + 24);  // extensible: the sub-format
                if (tag == 1) type_ = SampleType::pcm;
                else if (tag == 3) type_ = SampleType::ieee_float;
                else { error = "unsupported WAV encoding " + std::to_string(tag); return; }
                channels = le16(f + 2);
                rate = le32(f + 4);
                block = le16(f + 12);
                bits = le16(f + 14);
                have_fmt = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                if (!have_fmt) { error = "data before fmt"; return; }
                // Writers that stream leave the size at its maximum: take what is there.
                data_ = body;
                data_size_ = std::min<std::uint64_t>(size, avail);
                return finish(channels, rate, block, bits, error);
            }
            // A skipped chunk claiming more than the file holds ends the search, and the error
            // depends on whether fmt was seen.
            if (size > avail) break;
            // A 5-byte chunk with its body at 20 puts the next header at 26. The padding may push
            // pos one past the end, which the loop condition catches.
            pos = body + size + (size & 1);  // chunks are padded to an even size
        }
        error = have_fmt ? "no data chunk" : "no fmt chunk";
    }

    // Sets format_.channels only after every header check has passed, because usable() goes by
    // that field.
    void finish(int channels, std::uint32_t rate, std::uint16_t block, int bits, std::string& error) {
        const bool int_ok = type_ == SampleType::pcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool float_ok = type_ == SampleType::ieee_float && bits == 32;
        if (channels < 1 || channels > 2) { error = "unsupported channel count " + std::to_string(channels); return; }
        if (rate < 1 || rate > MAX_RATE) { error = "bad sample rate " + std::to_string(rate); return; }
        if (!int_ok && !float_ok) { error = "unsupported sample size " + std::to_string(bits); return; }
        // Stereo 16-bit must give 4 bytes a frame. read() steps by both block_ and width_, so they
        // have to agree.
        if (block != channels * bits / 8) { error = "bad block size"; return; }
        width_ = bits / 8;
        block_ = block;
        format_.channels = channels;
        format_.rate = int(rate);
        // Whole frames only: 1003 bytes at 4 bytes a frame give 250, and the last 3 bytes are
        // ignored.
        format_.frames = data_size_ / block_;
        if (format_.frames == 0) {
            error = "no audio data";
            format_.channels = 0;
        }
    }

    std::shared_ptr<const Bytes> bytes_;
    SampleType type_ = SampleType::pcm;
    size_t data_ = 0;
    std::uint64_t data_size_ = 0;
    int width_ = 2;       // bytes per sample
    std::uint64_t block_ = 2;  // bytes per frame
    std::uint64_t frame_ = 0;
};

// --- Ogg Vorbis -------------------------------------------------------------------------

class VorbisDecoder final : public Decoder {
public:
    // Each early return leaves channels or frames at 0, so usable() is false, and the destructor
    // still closes a stream that had been opened. The size check is there because the library
    // takes the length as an int.
    VorbisDecoder(std::shared_ptr<const Bytes> bytes, std::string& error) : bytes_(std::move(bytes)) {
        if (bytes_->size() > size_t(std::numeric_limits<int>::max())) { error = "file too large"; return; }
        int err = 0;
        vorbis_ = stb_vorbis_open_memory(bytes_->data(), int(bytes_->size()), &err, nullptr);
        if (!vorbis_) { error = "cannot open Ogg Vorbis stream (error " + std::to_string(err) + ")"; return; }
        stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
        if (info.channels < 1 || info.channels > 2) { error = "unsupported channel count " + std::to_string(info.channels); return; }
        if (info.sample_rate < 1 || info.sample_rate > unsigned(MAX_RATE)) { error = "bad sample rate"; return; }
        format_.channels = info.channels;
        format_.rate = int(info.sample_rate);
        format_.frames = std::min<std::uint64_t>(stb_vorbis_stream_length_in_samples(vorbis_),
                                                 std::uint64_t(format_.rate) * MAX_SECONDS);
        if (format_.frames == 0) error = "no length in Ogg Vorbis stream";
    }
    ~VorbisDecoder() override {
        // Runs before bytes_ is released, as the library reads from that memory while the stream
        // is open.
        if (vorbis_) stb_vorbis_close(vorbis_);
    }

    bool usable() const { return vorbis_ && format_.channels > 0 && format_.frames > 0; }

    std::uint64_t read(std::int16_t* out, std::uint64_t frames) override {
        std::uint64_t done = 0;
        while (done < frames) {
            // Capping a request at 65536 frames keeps the count of shorts within an int, at most
            // 131072 for stereo.
            const std::uint64_t want = std::min<std::uint64_t>(frames - done, 1 << 16);
            const int shorts = int(want) * format_.channels;
            const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, format_.channels,
                                                                     out + done * format_.channels, shorts);
            // The library is given a count of shorts but returns frames per channel; 0 means the
            // stream has ended.
            if (got <= 0) break;
            done += std::uint64_t(got);
        }
        return done;
    }

    bool seek(std::uint64_t frame) override {
        frame = std::min(frame, format_.frames);
        if (frame == 0) return stb_vorbis_seek_start(vorbis_) != 0;
        return stb_vorbis_seek(vorbis_, unsigned(frame)) != 0;
    }

private:
    std::shared_ptr<const Bytes> bytes_;
    stb_vorbis* vorbis_ = nullptr;
};

}  // namespace

// Returns null with the reason in error when the bytes cannot be used. Anything not starting with
// the Ogg marker goes to the WAV decoder, whose own header check turns away other formats.
std::unique_ptr<Decoder> open_decoder(std::shared_ptr<const Bytes> bytes, std::string& error) {
    if (!bytes || bytes->size() < 4) {
        error = "empty file";
        return nullptr;
    }
    if (std::memcmp(bytes->data(), "OggS", 4) == 0) {
        auto d = std::make_unique<VorbisDecoder>(std::move(bytes), error);
        if (d->usable()) return d;
        return nullptr;
    }
    auto d = std::make_unique<WavDecoder>(std::move(bytes), error);
    if (d->usable()) return d;
    return nullptr;
}

bool decode_all(std::shared_ptr<const Bytes> bytes, SoundFormat& format, std::vector<std::int16_t>& samples,
                std::string& error) {
    auto d = open_decoder(std::move(bytes), error);
    if (!d) return false;
    format = d->format();
    // Read in pieces instead of trusting the length a header claims; a Vorbis stream can
    // also end short of what its last page says.
    constexpr std::uint64_t PIECE = 1 << 16;
    const std::uint64_t limit = std::uint64_t(format.rate) * MAX_SECONDS;
    samples.clear();
    std::uint64_t frames = 0;
    while (frames < limit) {
        // Makes room for a full piece past what is already decoded; the final resize trims the
        // part left unfilled.
        samples.resize(size_t(frames + PIECE) * size_t(format.channels));
        const std::uint64_t got = d->read(samples.data() + frames * format.channels, PIECE);
        frames += got;
        if (got < PIECE) break;
    }
    // The loop can overshoot the limit by part of a piece. At 8000 Hz the limit is 28,800,000
    // frames, but 440 full pieces hold 28,835,840, so the excess is cut off.
    format.frames = std::min(frames, limit);
    samples.resize(size_t(format.frames) * size_t(format.channels));
    if (format.frames == 0) {
        error = "no audio data";
        return false;
    }
    return true;
}

}  // namespace audio::detail
