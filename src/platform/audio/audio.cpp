/*
 * Keeps the tables of sounds, voices and emitters behind the game's audio calls and hands each
 * voice's combined mix to whichever device is installed. All state lives in the single State that
 * st() returns, and no lock guards it. init() runs shutdown() first, then picks a device and loads
 * the manifest; play() reads a sound's format on first use, records a voice and starts it on the
 * device. Each update() then steps the fades, applies the mixes, lets the device work, and only
 * after that moves the clocks and removes voices that have ended.
 */
#include "platform/io/files.hpp"
#include "platform/audio/audio.hpp"

#include "platform/audio/backend.hpp"
#include "platform/audio/manifest.hpp"

#include <SDL_log.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_map>

namespace audio {

namespace {

using namespace detail;

// Sounds longer than this are streamed even when the manifest does not call them music.
constexpr double STREAM_SECONDS = 20;

// One manifest entry plus what its file revealed. The read state changes once, from not_yet to ok
// or broken, and format is meaningful only when it is ok.
struct Asset {
    SoundEntry entry;
    enum class Read { not_yet, ok, broken } read = Read::not_yet;
    SoundFormat format;
};

// A voice lives exactly as long as its entry in State::voices, so a handle that finds nothing has
// ended. gain is the present value with fade progress included; position and length count seconds
// of the track, not of real time.
struct VoiceState {
    int sound = -1;
    double gain = 1;
    double fade_from = 1, fade_to = 1, fade_total = 0, fade_done = 0;  // fade_total 0: no fade
    double pitch = 1;
    bool loop = false;
    bool paused = false;
    Emitter emitter = NO_EMITTER;
    double position = 0;
    double length = 0;
};

struct EmitterState {
    double x = 0, y = 0, z = 0;
    double reference = 0, maximum = 1, factor = 0;
    double gain = 1, pitch = 1;
};

struct State {
    std::string assets_dir;
    std::map<int, Asset> assets;
    std::unordered_map<std::string, int> by_name;
    std::map<Voice, VoiceState> voices;  // ids only grow, so this is oldest first
    std::unordered_map<Emitter, EmitterState> emitters;
    // shutdown() leaves both counters alone, so a handle kept from before a restart cannot come to
    // name something new.
    Voice next_voice = 1;
    Emitter next_emitter = 1;
    double master = 1;
    double lx = 0, ly = 0, lz = 0;
    std::unique_ptr<Device> backend = make_silent_device();
};

// Built on first use, so a call made during another file's static initialisation still finds a
// constructed state.
State& st() {
    static State s;
    return s;
}

std::function<void(const std::string&)>& log_fn() {
    static std::function<void(const std::string&)> fn;
    return fn;
}

void log_line(const std::string& text) {
    if (log_fn()) log_fn()(text);
    else SDL_Log("audio: %s", text.c_str());
}

// The pointer stays good while other voices come and go, since map nodes do not move, but not past
// the end of this voice.
VoiceState* find_voice(Voice v) {
    auto it = st().voices.find(v);
    return it == st().voices.end() ? nullptr : &it->second;
}

EmitterState* find_emitter(Emitter e) {
    auto it = st().emitters.find(e);
    return it == st().emitters.end() ? nullptr : &it->second;
}

std::shared_ptr<const Bytes> read_bytes(const Asset& a) {
    auto bytes = io::read_under(st().assets_dir, a.entry.file);
    if (!bytes) return nullptr;
    return std::make_shared<const Bytes>(std::move(*bytes));
}

// Reads the sound's format the first time it is needed. `fresh` receives the bytes when
// they had to be read, so that a first play does not read the file twice.
bool ensure_read(Asset& a, std::shared_ptr<const Bytes>* fresh = nullptr) {
    if (a.read != Asset::Read::not_yet) return a.read == Asset::Read::ok;
    // Marked broken up front so that both early returns leave it that way: later calls then answer
    // false without touching the file or logging again.
    a.read = Asset::Read::broken;
    auto bytes = read_bytes(a);
    if (!bytes) {
        log_line("sound " + a.entry.name + ": cannot read " + a.entry.file);
        return false;
    }
    std::string error;
    auto decoder = open_decoder(bytes, error);
    if (!decoder) {
        log_line("sound " + a.entry.name + ": " + a.entry.file + ": " + error);
        return false;
    }
    a.format = decoder->format();
    a.read = Asset::Read::ok;
    // Later calls return before this point and leave `fresh` empty, so their caller has to read
    // the file itself.
    if (fresh) *fresh = std::move(bytes);
    return true;
}

Asset* find_asset(int sound) {
    auto it = st().assets.find(sound);
    return it == st().assets.end() ? nullptr : &it->second;
}

// A NaN or infinite pitch becomes normal speed; a negative one becomes 0, which holds the track
// where it is.
double clamp_pitch(double p) { return std::isfinite(p) ? std::max(p, 0.0) : 1.0; }
double non_negative(double v) { return std::isfinite(v) ? std::max(v, 0.0) : 0.0; }
double finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Combines a voice with its emitter: gain 0.5 through an emitter at 0.8 gives 0.4. Distance and
// master gain are left to the device and must not be multiplied in here as well. NO_EMITTER
// matches nothing, since emitter numbers start at 1, and the mix then stays non-positional.
Mix mix_of(const VoiceState& v) {
    Mix m;
    m.gain = v.gain;
    m.pitch = v.pitch;
    m.loop = v.loop;
    m.paused = v.paused;
    if (const EmitterState* e = find_emitter(v.emitter)) {
        m.gain *= e->gain;
        m.pitch *= e->pitch;
        m.positional = true;
        m.x = e->x;
        m.y = e->y;
        m.z = e->z;
        m.reference = e->reference;
        m.maximum = e->maximum;
        m.factor = e->factor;
    }
    return m;
}

// Places a position within the sound: wrapped when looping, else clamped to its end.
double place(const VoiceState& v, double pos) {
    // With a length of 10, position 23 becomes 3 in a looping voice and 10 in any other; NaN,
    // infinite and negative positions become 0.
    if (!std::isfinite(pos) || pos < 0) pos = 0;
    if (v.loop && v.length > 0) return std::fmod(pos, v.length);
    return std::min(pos, v.length);
}

void advance_fade(VoiceState& v, double dt) {
    if (v.fade_total <= 0) return;
    v.fade_done += dt;
    const double t = std::min(v.fade_done / v.fade_total, 1.0);
    v.gain = v.fade_from + (v.fade_to - v.fade_from) * t;
    if (t >= 1) v.fade_total = 0;
}

// Moves the voice's clock on; false when the voice has reached its end.
bool advance_clock(Voice id, VoiceState& v, double dt) {
    if (!v.paused) {
        // Track time runs at the combined pitch, so 0.02 seconds at pitch 1.5 moves the position
        // by 0.03.
        const double pitch = mix_of(v).pitch;
        const double pos = v.position + dt * pitch;
        if (v.loop) v.position = v.length > 0 ? std::fmod(pos, v.length) : 0;
        else v.position = pos;
    }
    bool ended = !v.loop && v.position >= v.length;
    double heard = 0;
    bool heard_ended = false;
    // When the device reports, its position and its verdict on the end replace the estimate above,
    // so a voice whose own clock ran out early goes on until the device says it is over.
    if (st().backend->poll(id, heard, heard_ended)) {
        v.position = place(v, heard);
        ended = heard_ended;
    }
    if (!v.loop) v.position = std::min(v.position, v.length);
    return !ended;
}

void end_voices(const std::vector<Voice>& ids) {
    for (Voice id : ids) {
        st().backend->stop(id);
        st().voices.erase(id);
    }
}

template <class Pred>
void end_voices_where(Pred pred) {
    // Collected first because end_voices() erases from the map being walked here.
    std::vector<Voice> ids;
    for (const auto& [id, v] : st().voices)
        if (pred(v)) ids.push_back(id);
    end_voices(ids);
}

void load_manifest() {
    auto text = io::read_under_text(st().assets_dir, "sounds.json");
    if (!text) {
        log_line("sounds.json: cannot read " + st().assets_dir + "/sounds.json");
        return;
    }
    for (SoundEntry& e : parse_manifest(*text, log_line)) {
        // The name has to be copied before the next line moves the entry away.
        st().by_name[e.name] = e.number;
        st().assets[e.number].entry = std::move(e);
    }
}

}  // namespace

void set_log(std::function<void(const std::string&)> fn) { log_fn() = std::move(fn); }

bool init(const Options& opt) {
    // Resets master gain and listener position too, so values set before init() do not survive it.
    // It also installs the silent device, which is what remains when OpenAL cannot open below.
    shutdown();
    State& s = st();
    s.assets_dir = opt.assets_dir.empty() ? "." : opt.assets_dir;
    bool ok = true;
    if (opt.backend == Backend::openal) {
        std::string error;
        auto b = make_openal_device(opt.device, error, log_line);
        if (b) {
            s.backend = std::move(b);
        } else {
            log_line("no sound device (" + error + "); running silent");
            ok = false;
        }
    }
    load_manifest();
    return ok;
}

void shutdown() {
    State& s = st();
    // Voices must end while the old device is still there to stop them, and before the assets are
    // cleared, since the callback play() gives the device points into that map.
    stop_all();
    s.backend = make_silent_device();
    s.assets.clear();
    s.by_name.clear();
    s.emitters.clear();
    s.master = 1;
    s.lx = s.ly = s.lz = 0;
}

bool audible() { return st().backend->audible(); }

void update(double dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    State& s = st();
    // Mixes go out before the device's own update, so that it works with this frame's gains; the
    // clocks follow, so that poll() is asked after that work.
    for (auto& [id, v] : s.voices) {
        advance_fade(v, dt);
        s.backend->apply(id, mix_of(v));
    }
    s.backend->update();
    std::vector<Voice> ended;
    for (auto& [id, v] : s.voices)
        if (!advance_clock(id, v, dt)) ended.push_back(id);
    end_voices(ended);
}

// --- the sound list ---

std::vector<int> sound_numbers() {
    std::vector<int> out;
    for (const auto& [n, a] : st().assets) out.push_back(n);
    return out;
}

bool sound_exists(int sound) { return find_asset(sound) != nullptr; }

int sound_by_name(std::string_view name) {
    auto it = st().by_name.find(std::string(name));
    return it == st().by_name.end() ? -1 : it->second;
}

std::string sound_name(int sound) {
    const Asset* a = find_asset(sound);
    return a ? a->entry.name : std::string();
}

bool sound_is_music(int sound) {
    const Asset* a = find_asset(sound);
    return a && a->entry.music;
}

double sound_length(int sound) {
    Asset* a = find_asset(sound);
    // The bytes read for measuring are dropped, so a later play() fetches the file again.
    return a && ensure_read(*a) ? a->format.seconds() : 0.0;
}

// --- voices ---

Voice play(int sound, const Play& p) {
    Asset* a = find_asset(sound);
    if (!a) return NO_VOICE;
    std::shared_ptr<const Bytes> fresh;
    // All refusals come before a number is taken or an entry created, so a failed play leaves no
    // voice behind.
    if (!ensure_read(*a, &fresh)) return NO_VOICE;
    if (p.emitter != NO_EMITTER && !find_emitter(p.emitter)) return NO_VOICE;
    State& s = st();
    const Voice id = s.next_voice++;
    VoiceState& v = s.voices[id];
    v.sound = sound;
    v.gain = non_negative(p.gain);
    v.pitch = clamp_pitch(p.pitch);
    v.loop = p.loop;
    v.emitter = p.emitter;
    v.length = a->format.seconds();

    SoundRef ref;
    ref.number = sound;
    ref.stream = a->entry.music || v.length > STREAM_SECONDS;
    ref.format = a->format;
    // The asset pointer stays valid because map nodes do not move and shutdown() replaces the
    // device before clearing them. On a first play the callback hands out the bytes already read
    // and keeps them alive as long as it exists; otherwise each call reads the file.
    ref.bytes = [a, fresh]() { return fresh ? fresh : read_bytes(*a); };
    s.backend->start(id, ref, mix_of(v), 0);
    return id;
}

Voice play(std::string_view name, const Play& p) { return play(sound_by_name(name), p); }

bool is_playing(Voice v) { return find_voice(v) != nullptr; }

bool is_paused(Voice v) {
    const VoiceState* s = find_voice(v);
    return s && s->paused;
}

bool is_sound_playing(int sound) {
    for (const auto& [id, v] : st().voices)
        if (v.sound == sound) return true;
    return false;
}

void stop(Voice v) {
    if (find_voice(v)) end_voices({v});
}

void stop_sound(int sound) {
    end_voices_where([sound](const VoiceState& v) { return v.sound == sound; });
}

void stop_all() {
    end_voices_where([](const VoiceState&) { return true; });
}

void pause(Voice v) {
    if (VoiceState* s = find_voice(v)) {
        s->paused = true;
        // Sent at once instead of at the next update(). The whole mix goes, so pending gain or
        // pitch changes reach the device with it.
        st().backend->apply(v, mix_of(*s));
    }
}

void resume(Voice v) {
    if (VoiceState* s = find_voice(v)) {
        s->paused = false;
        st().backend->apply(v, mix_of(*s));
    }
}

void pause_all() {
    for (auto& [id, v] : st().voices) pause(id);
}

void resume_all() {
    for (auto& [id, v] : st().voices) resume(id);
}

void set_gain(Voice v, double g, double fade_seconds) {
    VoiceState* s = find_voice(v);
    if (!s) return;
    g = non_negative(g);
    // Written so that NaN also sets the gain at once. Zeroing fade_total cancels a running fade,
    // which would otherwise overwrite the new gain in the next update().
    if (!(fade_seconds > 0)) {
        s->gain = g;
        s->fade_total = 0;
        return;
    }
    // Starting from the present value avoids a jump: a fade replaced halfway from 1 to 0 carries
    // on from 0.5.
    s->fade_from = s->gain;
    s->fade_to = g;
    s->fade_total = fade_seconds;
    s->fade_done = 0;
}

double gain(Voice v) {
    const VoiceState* s = find_voice(v);
    return s ? s->gain : 0.0;
}

void set_pitch(Voice v, double p) {
    if (VoiceState* s = find_voice(v)) s->pitch = clamp_pitch(p);
}

double pitch(Voice v) {
    const VoiceState* s = find_voice(v);
    return s ? s->pitch : 0.0;
}

double position(Voice v) {
    const VoiceState* s = find_voice(v);
    return s ? s->position : 0.0;
}

void set_position(Voice v, double seconds) {
    VoiceState* s = find_voice(v);
    if (!s) return;
    // Placed first so that the clock and the device get the same position.
    s->position = place(*s, seconds);
    st().backend->seek(v, s->position);
}

double length(Voice v) {
    const VoiceState* s = find_voice(v);
    return s ? s->length : 0.0;
}

int voice_sound(Voice v) {
    const VoiceState* s = find_voice(v);
    return s ? s->sound : -1;
}

// Worked out from the layer's own state, so it does not depend on the device: voice gain 0.5 with
// master 0.8 and no emitter gives 0.4.
double heard_gain(Voice v) {
    const VoiceState* s = find_voice(v);
    if (!s) return 0.0;
    double g = s->gain * st().master;
    if (const EmitterState* e = find_emitter(s->emitter)) {
        const double d = std::hypot(e->x - st().lx, e->y - st().ly, e->z - st().lz);
        g *= e->gain * linear_falloff(d, e->reference, e->maximum, e->factor);
    }
    return g;
}

std::vector<VoiceInfo> voices() {
    std::vector<VoiceInfo> out;
    for (const auto& [id, v] : st().voices) out.push_back({id, v.sound, v.gain, v.pitch, v.length, v.position, v.paused, v.loop});
    return out;
}

void set_master_gain(double g) {
    st().master = non_negative(g);
    st().backend->set_master_gain(st().master);
}

double master_gain() { return st().master; }

// --- emitters and the listener ---

Emitter emitter_create() {
    const Emitter e = st().next_emitter++;
    st().emitters[e] = EmitterState{};
    return e;
}

void emitter_free(Emitter e) {
    if (!find_emitter(e)) return;
    // Must come before the erase: a voice left without its emitter would turn non-positional in
    // mix_of() and play on.
    end_voices_where([e](const VoiceState& v) { return v.emitter == e; });
    st().emitters.erase(e);
}

bool emitter_exists(Emitter e) { return find_emitter(e) != nullptr; }

void emitter_set_position(Emitter e, double x, double y, double z) {
    if (EmitterState* s = find_emitter(e)) {
        s->x = finite(x);
        s->y = finite(y);
        s->z = finite(z);
    }
}

void emitter_set_falloff(Emitter e, double reference, double maximum, double factor) {
    if (EmitterState* s = find_emitter(e)) {
        s->reference = non_negative(reference);
        s->maximum = non_negative(maximum);
        s->factor = non_negative(factor);
    }
}

void emitter_set_gain(Emitter e, double g) {
    if (EmitterState* s = find_emitter(e)) s->gain = non_negative(g);
}

double emitter_gain(Emitter e) {
    const EmitterState* s = find_emitter(e);
    return s ? s->gain : 0.0;
}

void emitter_set_pitch(Emitter e, double p) {
    if (EmitterState* s = find_emitter(e)) s->pitch = clamp_pitch(p);
}

double emitter_pitch(Emitter e) {
    const EmitterState* s = find_emitter(e);
    return s ? s->pitch : 0.0;
}

void set_listener_position(double x, double y, double z) {
    st().lx = finite(x);
    st().ly = finite(y);
    st().lz = finite(z);
    st().backend->set_listener(st().lx, st().ly, st().lz);
}

double linear_falloff(double distance, double reference, double maximum, double factor) {
    // Equal distances would divide by zero below. With reference 100, maximum 300 and factor 1,
    // distance 200 gives 0.5, 50 gives 1.25, and 300 or more gives 0.
    if (maximum == reference) return 1.0;
    return std::max(0.0, 1.0 - factor * (distance - reference) / (maximum - reference));
}

}  // namespace audio
