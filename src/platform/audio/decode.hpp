#pragma once
// Reading sound files held in memory: WAV (PCM 8/16/24/32-bit integer or 32-bit float) and
// Ogg Vorbis, mono or stereo. Everything comes out as interleaved 16-bit samples, which is
// what the mixer takes. Files come from the assets folder but are still treated as
// untrusted: every size in a header is checked against the bytes actually there.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio::detail {

using Bytes = std::vector<std::uint8_t>;

struct SoundFormat {
    int channels = 0;          // 1 or 2
    int rate = 0;              // frames per second
    std::uint64_t frames = 0;  // length in frames (one sample per channel)
    double seconds() const { return rate > 0 ? double(frames) / rate : 0.0; }
};

// Streams frames out of a file's bytes. The bytes are shared so that several voices can
// stream the same music at once.
class Decoder {
public:
    virtual ~Decoder() = default;
    const SoundFormat& format() const { return format_; }
    // Fills up to `frames` frames of interleaved samples; returns the frames written,
    // fewer only at the end of the data.
    virtual std::uint64_t read(std::int16_t* out, std::uint64_t frames) = 0;
    // Moves to a frame (clamped to the length). False when the decoder cannot.
    virtual bool seek(std::uint64_t frame) = 0;

protected:
    SoundFormat format_;
};

// Opens a decoder over the bytes of a WAV or Ogg Vorbis file, told apart by their
// signature. Null, with a reason in error, for anything else or a damaged header.
std::unique_ptr<Decoder> open_decoder(std::shared_ptr<const Bytes> bytes, std::string& error);

// Decodes a whole file. False, with a reason, when it cannot be read.
bool decode_all(std::shared_ptr<const Bytes> bytes, SoundFormat& format, std::vector<std::int16_t>& samples,
                std::string& error);

}  // namespace audio::detail
