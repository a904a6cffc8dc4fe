#pragma once
// Sounds and music.
//
// Assets. init() reads "sounds.json" from the assets folder:
//   {"sounds": [{"number": 0, "name": "sndPop", "file": "sounds/sndPop.wav", "music": false}, ...]}
// "number" is the sound's asset number (the game's own numbers; sounds without one get 1000
// or more), "name" its asset name, "file" a path relative to the assets folder (WAV, or Ogg
// Vorbis for long music), "music" (optional, false when absent) marks music tracks, which
// are streamed instead of decoded whole. Entries that are malformed, reuse a number or a
// name, or name a file outside the assets folder are skipped with a log line. Files are
// read the first time their sound is played or measured; one that is missing or unreadable
// logs one line and stays silent.
//
// Voices. play() starts a voice and returns its handle, a number that is never reused, or
// NO_VOICE. Every function takes NO_VOICE or an ended voice and then does nothing and
// returns 0 / false. A voice ends at once when stopped or when its emitter is freed, and,
// unless it loops, in the update() in which it reaches the end of its sound. Changes to
// gain, pitch and emitters reach the device at the next update().
//
// Backends. The OpenAL backend plays through a device. The simulated backend plays nothing:
// each voice's track position advances by the frame time x its pitch and loops or ends at
// the sound's length, so game logic that follows the music runs the same headless. With
// OpenAL the position of a heard voice is read back from the device. A device that cannot
// open logs one line and the layer runs as the simulated backend.
//
// Emitters are positional: a voice played through one takes its position and is heard at
//   voice gain x emitter gain x falloff x master gain, pitch = voice pitch x emitter pitch,
// where falloff = max(0, 1 - factor x (d - reference) / (maximum - reference)) for the
// distance d to the listener: linear, not clamped to the reference and maximum distances
// (nearer than the reference is louder than 1; beyond the maximum it keeps falling until 0).
// A new emitter has no falloff (factor 0) until emitter_set_falloff.
//
// Times are seconds throughout. update(dt) is called once per frame by the app.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

using Voice = int;
using Emitter = int;
constexpr Voice NO_VOICE = -1;
constexpr Emitter NO_EMITTER = -1;

enum class Backend { simulated, openal };

struct Options {
    std::string assets_dir;           // the folder that holds sounds.json
    Backend backend = Backend::openal;
    std::string device;               // OpenAL device name; empty: the system's default
};

// Where log lines go; the default prints them through SDL_Log. An empty function restores it.
void set_log(std::function<void(const std::string&)> fn);

// Starts the layer (ending any earlier one). Returns true when the backend asked for is
// running; false when it fell back to silence (the layer still works). A missing manifest
// logs a line and leaves the sound list empty.
bool init(const Options& opt);
void shutdown();
// True while a device really plays sound.
bool audible();
// Advances fades and track positions by dt seconds of real time and ends finished voices.
void update(double dt_seconds);

// --- the sound list ---
std::vector<int> sound_numbers();              // ascending
bool sound_exists(int sound);
int sound_by_name(std::string_view name);      // -1 when unknown
std::string sound_name(int sound);             // empty when unknown
bool sound_is_music(int sound);
double sound_length(int sound);                // 0 when unknown or unreadable

// --- voices ---
struct Play {
    double gain = 1;
    double pitch = 1;
    bool loop = false;
    Emitter emitter = NO_EMITTER;  // NO_EMITTER: not positional
};
// NO_VOICE when the sound is unknown or cannot be read, or the emitter does not exist.
Voice play(int sound, const Play& p = {});
Voice play(std::string_view name, const Play& p = {});

bool is_playing(Voice v);           // started and not ended; a paused voice is playing
bool is_paused(Voice v);
bool is_sound_playing(int sound);   // some voice of that sound is playing
void stop(Voice v);
void stop_sound(int sound);         // every voice of that sound
void stop_all();
void pause(Voice v);
void resume(Voice v);
void pause_all();
void resume_all();

// Gain changes linearly from its present value to `gain` over `fade_seconds` (0: at once).
void set_gain(Voice v, double gain, double fade_seconds = 0);
double gain(Voice v);               // the present (fading) value
void set_pitch(Voice v, double pitch);
double pitch(Voice v);
double position(Voice v);           // track position in seconds
void set_position(Voice v, double seconds);  // clamped to the sound; wraps when looping
double length(Voice v);
int voice_sound(Voice v);           // -1 when not playing
// What is heard: gain x emitter gain x falloff x master gain.
double heard_gain(Voice v);

struct VoiceInfo {
    Voice voice;
    int sound;
    double gain, pitch, length, position;
    bool paused, looping;
};
std::vector<VoiceInfo> voices();    // every playing voice, oldest first

void set_master_gain(double gain);
double master_gain();

// --- emitters and the listener ---
Emitter emitter_create();
void emitter_free(Emitter e);       // ends every voice playing through it
bool emitter_exists(Emitter e);
void emitter_set_position(Emitter e, double x, double y, double z);
// Negative distances and factors are taken as 0.
void emitter_set_falloff(Emitter e, double reference, double maximum, double factor);
void emitter_set_gain(Emitter e, double gain);
double emitter_gain(Emitter e);
void emitter_set_pitch(Emitter e, double pitch);
double emitter_pitch(Emitter e);
void set_listener_position(double x, double y, double z);

// The distance falloff above. Equal reference and maximum distances give no falloff.
double linear_falloff(double distance, double reference, double maximum, double factor);

}  // namespace audio
