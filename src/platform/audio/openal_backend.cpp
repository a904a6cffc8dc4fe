// Sound through OpenAL Soft. Short sounds are decoded once into a buffer per sound; music is
// streamed through a small ring of buffers refilled every frame, with looping done by the
// decoder so that a track's position stays exact across the wrap.

#include "platform/audio/backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace audio::detail {

namespace {

constexpr int MAX_SOURCES = 240;              // OpenAL Soft offers 256 by default
constexpr std::uint64_t STREAM_CHUNK = 8192;  // frames per stream buffer
constexpr int STREAM_BUFFERS = 4;             // about 0.7 s queued at 44.1 kHz
constexpr float MIN_PITCH = 0.001f;           // OpenAL refuses a pitch of 0

#ifndef AL_SOURCE_SPATIALIZE_SOFT
// Headers without the spatialize extension lack this token. Defining it lets configure compile
// with them; it is passed to OpenAL only when the extension is reported at run time.
#define AL_SOURCE_SPATIALIZE_SOFT 0x1214
#endif

// The streaming side of one voice. A buffer is either in `free` or queued on the source, and a
// queued one has its entry in `starts`, so the two sizes add up to STREAM_BUFFERS. Queueing,
// unqueueing and seeking must change both together, or poll reports wrong positions.
struct Stream {
    std::shared_ptr<const Bytes> bytes;
    std::unique_ptr<Decoder> decoder;
    std::array<ALuint, STREAM_BUFFERS> buffers{};
    std::vector<ALuint> free;
    std::deque<std::uint64_t> starts;  // first frame of each queued buffer, oldest first
    std::uint64_t next = 0;            // the frame the decoder reads next
    bool loop = false;
    bool exhausted = false;            // a one-shot stream has no more to queue
    std::vector<std::int16_t> scratch;
};

struct Slot {
    ALuint source = 0;
    // The state asked for, not the source's own: a voice started paused has a source in
    // AL_INITIAL, not AL_PAUSED.
    bool paused = false;
    Mix mix;                         // what the source was last set to
    std::unique_ptr<Stream> stream;  // null: a whole-sound buffer
};

ALenum format_of(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Owns the device, the context, the sources and the buffers. start ties a voice to a source
// through a Slot, update has to run regularly to keep streams fed, and stop hands the source back
// for reuse. A voice that failed to start has no slot, so later calls for it do nothing and poll
// returns false.
class OpenAL final : public Device {
public:
    OpenAL(ALCdevice* device, ALCcontext* context, std::function<void(const std::string&)> log)
        : device_(device), context_(context), log_(std::move(log)) {
        alDistanceModel(AL_LINEAR_DISTANCE);
        spatialize_ = alIsExtensionPresent("AL_SOFT_source_spatialize");
        alGetError();
    }

    ~OpenAL() override {
        // stop erases from slots_, so the ids are copied first. The order matters: stopping
        // detaches buffers from sources, the sources go before the shared buffers, and the AL
        // deletes need the context still current.
        std::vector<int> ids;
        for (const auto& [id, s] : slots_) ids.push_back(id);
        for (int id : ids) stop(id);
        for (ALuint s : sources_) alDeleteSources(1, &s);
        for (const auto& [n, b] : buffers_)
            if (b) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    bool audible() const override { return true; }

    void start(int voice, const SoundRef& sound, const Mix& mix, double position) override {
        ALuint src = take_source();
        if (!src) return;
        Slot slot;
        slot.source = src;
        if (sound.stream) {
            slot.stream = open_stream(sound);
            if (!slot.stream) return give_back(src);
            slot.stream->loop = mix.loop;
        } else {
            ALuint buf = buffer_for(sound);
            if (!buf) return give_back(src);
            alSourcei(src, AL_BUFFER, ALint(buf));
        }
        configure(src, mix, !slot.stream);
        slot.mix = mix;
        slot.paused = mix.paused;
        // The slot has to be in the map before seek is called, because seek looks the voice up
        // there and reads its paused flag to decide whether to play.
        Slot& placed = slots_[voice] = std::move(slot);
        if (placed.stream && position > 0) {
            seek(voice, position);  // fills the queue and plays
        } else {
            if (placed.stream) fill(placed);
            else if (position > 0) alSourcef(src, AL_SEC_OFFSET, float(position));
            if (!mix.paused) alSourcePlay(src);
        }
        alGetError();
    }

    void stop(int voice) override {
        auto it = slots_.find(voice);
        if (it == slots_.end()) return;
        Slot& s = it->second;
        // A source must be stopped before its queue can be detached, and OpenAL refuses to delete
        // a buffer that is still attached. Only stream buffers are deleted here; whole-sound
        // buffers stay in buffers_ for the next start.
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        if (s.stream) alDeleteBuffers(STREAM_BUFFERS, s.stream->buffers.data());
        give_back(s.source);
        slots_.erase(it);
        alGetError();
    }

    void apply(int voice, const Mix& mix) override {
        Slot* s = find(voice);
        if (!s || mix == s->mix) return;
        s->mix = mix;
        configure(s->source, mix, !s->stream);
        if (s->stream) s->stream->loop = mix.loop;
        if (mix.paused != s->paused) {
            s->paused = mix.paused;
            // Decides what resuming means. AL_INITIAL is a voice that was started or sought while
            // paused, and a stopped stream with buffers queued has merely run dry, so both are
            // played. A stopped whole sound has finished and is not played again.
            const ALint st = state(s->source);
            if (mix.paused) alSourcePause(s->source);
            else if (st == AL_PAUSED || st == AL_INITIAL || (s->stream && st == AL_STOPPED && queued(*s)))
                alSourcePlay(s->source);
        }
        alGetError();
    }

    void seek(int voice, double seconds) override {
        Slot* s = find(voice);
        if (!s) return;
        if (!s->stream) {
            alSourcef(s->source, AL_SEC_OFFSET, float(seconds));
            alGetError();
            return;
        }
        Stream& st = *s->stream;
        // Rewinding after the stop moves the source from AL_STOPPED to AL_INITIAL. Without it, a
        // paused one-shot whose remaining frames all fit in the queue would look ended to poll.
        // Setting the buffer to 0 then drops the whole queue, which is why all the buffers count
        // as free afterwards.
        alSourceStop(s->source);
        alSourceRewind(s->source);
        alSourcei(s->source, AL_BUFFER, 0);
        st.free.assign(st.buffers.begin(), st.buffers.end());
        st.starts.clear();
        const auto& f = st.decoder->format();
        // Seconds become a frame within the track: 2.5 s at 44100 Hz is frame 110250, a negative
        // time gives 0, and a time past the end gives the length.
        st.next = std::min<std::uint64_t>(std::uint64_t(std::max(seconds, 0.0) * f.rate), f.frames);
        st.decoder->seek(st.next);
        st.exhausted = false;
        fill(*s);
        if (!s->paused) alSourcePlay(s->source);
        alGetError();
    }

    bool poll(int voice, double& position, bool& ended) override {
        Slot* s = find(voice);
        if (!s) return false;
        const ALint st = state(s->source);
        if (!s->stream) {
            ALfloat sec = 0;
            alGetSourcef(s->source, AL_SEC_OFFSET, &sec);
            position = sec;
            ended = st == AL_STOPPED;
            return true;
        }
        Stream& str = *s->stream;
        const auto& f = str.decoder->format();
        // A stopped stream may only have run dry between updates; it has ended once the decoder
        // also has nothing more to queue.
        ended = str.exhausted && st == AL_STOPPED;
        if (str.starts.empty()) {
            position = ended ? f.seconds() : double(str.next) / f.rate;
            return true;
        }
        // OpenAL counts this offset from the start of the oldest buffer still queued, played ones
        // included, so the front of `starts` is its base. The sum can pass the end of a looping
        // track: in one of 100000 frames, a buffer started at 98304 with offset 3000 gives 101304,
        // which wraps to frame 1304.
        ALint offset = 0;
        alGetSourcei(s->source, AL_SAMPLE_OFFSET, &offset);
        std::uint64_t frame = str.starts.front() + std::uint64_t(std::max(offset, 0));
        if (f.frames > 0) frame = str.loop ? frame % f.frames : std::min(frame, f.frames);
        position = double(frame) / f.rate;
        return true;
    }

    void set_listener(double x, double y, double z) override { alListener3f(AL_POSITION, float(x), float(y), float(z)); }

    void set_master_gain(double gain) override { alListenerf(AL_GAIN, float(gain)); }

    void update() override {
        for (auto& [id, s] : slots_) {
            if (!s.stream) continue;
            // Refilling comes before the restart check. A source that ran dry has all its buffers
            // processed, so refill removes them, and whatever is in `starts` afterwards is new
            // data worth playing. A finished one-shot leaves `starts` empty and stays stopped.
            refill(s);
            // Restart after an underrun (a long frame drained the queue).
            if (!s.paused && !s.stream->starts.empty() && state(s.source) == AL_STOPPED) alSourcePlay(s.source);
        }
        alGetError();
    }

private:
    Slot* find(int voice) {
        auto it = slots_.find(voice);
        return it == slots_.end() ? nullptr : &it->second;
    }

    static ALint state(ALuint src) {
        ALint st = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &st);
        return st;
    }

    static bool queued(const Slot& s) {
        ALint n = 0;
        alGetSourcei(s.source, AL_BUFFERS_QUEUED, &n);
        return n > 0;
    }

    // The key, not the text, decides what counts as a repeat, so a sound that fails at every start
    // is logged once.
    void log_once(const std::string& key, const std::string& text) {
        if (logged_.insert(key).second) log_(text);
    }

    // Prefers a returned source and generates a new one only when none is free. Returns 0 when
    // there is none to give. The error state is cleared before generating so that an older error
    // is not taken for a failure here.
    ALuint take_source() {
        if (!free_sources_.empty()) {
            ALuint s = free_sources_.back();
            free_sources_.pop_back();
            return s;
        }
        if (int(sources_.size()) < MAX_SOURCES) {
            alGetError();
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR && s) {
                sources_.push_back(s);
                return s;
            }
        }
        log_once("sources", "every sound channel is busy; further sounds are silent");
        return 0;
    }

    // configure leaves AL_LOOPING alone for streams, so it has to be cleared here. Left on from a
    // looping whole sound, it would keep a later stream's buffers from being marked as processed,
    // and refill would get none back.
    void give_back(ALuint src) {
        alSourcei(src, AL_LOOPING, AL_FALSE);
        free_sources_.push_back(src);
    }

    // `whole` is false for streams, whose looping is done by the decoder in queue_chunk.
    void configure(ALuint src, const Mix& m, bool whole) {
        alSourcef(src, AL_GAIN, float(m.gain));
        alSourcef(src, AL_MAX_GAIN, 16.0f);  // falloff nearer than the reference may exceed 1
        alSourcef(src, AL_PITCH, std::max(float(m.pitch), MIN_PITCH));
        if (whole) alSourcei(src, AL_LOOPING, m.loop ? AL_TRUE : AL_FALSE);
        // Under the linear model with reference 100, maximum 300 and factor 1, the gain is 0.5 at
        // distance 200 and 1.5 at distance 0. The default maximum gain of 1 would cut off the
        // second.
        if (m.positional) {
            alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(src, AL_POSITION, float(m.x), float(m.y), float(m.z));
            alSourcef(src, AL_REFERENCE_DISTANCE, float(m.reference));
            alSourcef(src, AL_MAX_DISTANCE, float(m.maximum));
            alSourcef(src, AL_ROLLOFF_FACTOR, float(m.factor));
        } else {
            // A relative position of zero sits on the listener, so the sound has no direction, and
            // a rolloff of 0 keeps distance out of its gain.
            alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(src, AL_POSITION, 0, 0, 0);
            alSourcef(src, AL_ROLLOFF_FACTOR, 0);
        }
        // Stereo sounds played through an emitter fall off with distance like mono ones.
        if (spatialize_) alSourcei(src, AL_SOURCE_SPATIALIZE_SOFT, m.positional ? AL_TRUE : AL_FALSE);
    }

    // Decodes a sound on its first use and keeps the result by number. A failure is kept too, as
    // 0, so a broken file is not decoded again at each start.
    ALuint buffer_for(const SoundRef& sound) {
        auto it = buffers_.find(sound.number);
        if (it != buffers_.end()) return it->second;
        ALuint buf = 0;
        SoundFormat f;
        std::vector<std::int16_t> samples;
        std::string error;
        auto bytes = sound.bytes();
        if (bytes && decode_all(bytes, f, samples, error)) {
            alGetError();
            alGenBuffers(1, &buf);
            alBufferData(buf, format_of(f.channels), samples.data(), ALsizei(samples.size() * sizeof(std::int16_t)),
                         f.rate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buf);
                buf = 0;
                error = "the device refused its samples";
            }
        } else if (!bytes) {
            error = "cannot read the file";
        }
        if (!buf) log_once("sound" + std::to_string(sound.number), "sound " + std::to_string(sound.number) + ": " + error);
        buffers_[sound.number] = buf;
        return buf;
    }

    std::unique_ptr<Stream> open_stream(const SoundRef& sound) {
        auto st = std::make_unique<Stream>();
        st->bytes = sound.bytes();
        // This text stands for the case where the bytes are missing and open_decoder is not
        // called.
        std::string error = "cannot read the file";
        if (st->bytes) st->decoder = open_decoder(st->bytes, error);
        if (!st->decoder) {
            log_once("sound" + std::to_string(sound.number), "sound " + std::to_string(sound.number) + ": " + error);
            return nullptr;
        }
        alGetError();
        alGenBuffers(STREAM_BUFFERS, st->buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            log_once("streams", "cannot make stream buffers; music is silent");
            return nullptr;
        }
        st->free.assign(st->buffers.begin(), st->buffers.end());
        st->scratch.resize(STREAM_CHUNK * std::uint64_t(st->decoder->format().channels));
        return st;
    }

    // Decodes one chunk into a free buffer and queues it; false when nothing was queued.
    bool queue_chunk(Slot& s) {
        Stream& st = *s.stream;
        const SoundFormat& f = st.decoder->format();
        const std::uint64_t start = st.next;
        std::uint64_t got = 0;
        // One chunk may run across the loop point, so the buffers join without a gap. In a looping
        // track of 100000 frames, a chunk started at 98304 takes the last 1696 frames, seeks to 0
        // and takes 6496 more, leaving `next` at 6496.
        while (got < STREAM_CHUNK) {
            const std::uint64_t n = st.decoder->read(st.scratch.data() + got * f.channels, STREAM_CHUNK - got);
            got += n;
            st.next += n;
            if (got == STREAM_CHUNK) break;
            if (!st.loop || (n == 0 && st.next == 0)) {  // the end, or a stream that yields nothing
                st.exhausted = true;
                break;
            }
            st.decoder->seek(0);
            st.next = 0;
        }
        // A short last chunk is still queued: a one-shot of 20000 frames gives 8192, 8192 and
        // 3616. At exactly 16384 frames the third call reads nothing, and the free buffer stays in
        // `free`.
        if (got == 0) return false;
        ALuint buf = st.free.back();
        st.free.pop_back();
        alBufferData(buf, format_of(f.channels), st.scratch.data(), ALsizei(got * f.channels * sizeof(std::int16_t)),
                     f.rate);
        alSourceQueueBuffers(s.source, 1, &buf);
        st.starts.push_back(start);
        return true;
    }

    void fill(Slot& s) {
        while (!s.stream->free.empty() && !s.stream->exhausted && queue_chunk(s)) {
        }
    }

    void refill(Slot& s) {
        Stream& st = *s.stream;
        ALint done = 0;
        // Played buffers come off the queue oldest first, the same order as `starts`, so popping
        // the front keeps the two in step.
        alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &done);
        for (; done > 0 && !st.starts.empty(); --done) {
            ALuint buf = 0;
            alSourceUnqueueBuffers(s.source, 1, &buf);
            st.free.push_back(buf);
            st.starts.pop_front();
        }
        if (st.loop) st.exhausted = false;  // looping switched on again after the end was queued
        fill(s);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::function<void(const std::string&)> log_;
    bool spatialize_ = false;
    std::vector<ALuint> sources_, free_sources_;
    std::unordered_map<int, ALuint> buffers_;  // by sound number; 0 marks a sound that failed
    std::unordered_map<int, Slot> slots_;      // by voice
    std::unordered_set<std::string> logged_;
};

// Accepts the same calls but keeps no voices, so poll returns false for any voice.
class Silent final : public Device {
public:
    bool audible() const override { return false; }
    void start(int, const SoundRef&, const Mix&, double) override {}
    void stop(int) override {}
    void apply(int, const Mix&) override {}
    void seek(int, double) override {}
    bool poll(int, double&, bool&) override { return false; }
    void set_listener(double, double, double) override {}
    void set_master_gain(double) override {}
    void update() override {}
};

}  // namespace

std::unique_ptr<Device> make_silent_device() { return std::make_unique<Silent>(); }

std::unique_ptr<Device> make_openal_device(const std::string& device, std::string& error,
                                             std::function<void(const std::string&)> log) {
    ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!dev) {
        error = "cannot open " + (device.empty() ? std::string("the default device") : "device \"" + device + "\"");
        return nullptr;
    }
    // The context must be current before the OpenAL object is built, as its constructor already
    // makes AL calls. Until then a failure has to release the device, and the context if there is
    // one, here; afterwards the object's destructor does it.
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        error = "cannot create a context";
        return nullptr;
    }
    return std::make_unique<OpenAL>(dev, ctx, std::move(log));
}

}  // namespace audio::detail
