/*
 * Plays the menu and game tracks and turns the position in the playing track into the intensity
 * that drives spawning and visuals. music_step sets pitch and gain, then the clear colour, and
 * last the intensity; outside a run it also plays the tape effects. music_crossfade then blends
 * the current world's menu track with a neighbour's as the map rolls. They share the voices music
 * and musicNext, while musicIs and nextMusicIs record whose menu tracks these are and must change
 * along with them.
 */
#include "gameplay/music.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LOOK_AHEAD_TICKS = 180;   // 3 s of music ahead paces the spawning
constexpr int CURVE_TAIL = 5;              // the last bytes of a curve are never read
constexpr double WOW_RATE = 0.04;
constexpr double TAPE_CHANCE = 500;        // 1 in (500 / T + 1) per step
constexpr double PHRASE_CHANCE = 100;
constexpr int BSOD_COLOUR = 8519680;
constexpr double MAX_STUTTER = 0.4;

int world_index() { return std::clamp(global.world, 0, 5); }

int menu_track(const oController& c, int w) {
    if (world_beyond_reach(c, w)) return audio::sound_by_name("musicMenuNoise");
    return c.menuMusic[std::clamp(w, 0, 5)];
}

audio::Voice play_loop(int sound, double gain) {
    audio::Play p;
    p.gain = gain;
    p.loop = true;
    return audio::play(sound, p);
}

double sign(double v) { return (v > 0) - (v < 0); }

// pitchsin is the phase of one slow pitch swing between 0.9 and 1.1, with 0 meaning idle; the
// start value 0.001 is there only to leave idle. While a stutter runs, the early return holds the
// phase and the pitch still.
void tape_effects(oController& c) {
    const double p = audio::position(c.music);
    if (c.musicLagN > 0.5) {
        // With a stutter of 0.2 s taken at 10 s, the colour shows until 10.18 and the track jumps
        // back at 10.2. The colour is thus already off at the last jump and does not stick when
        // the stutter ends.
        c.bsod = p < c.musicLagTime + 0.9 * c.musicLagLength ? 1 : 0;
        if (p > c.musicLagTime + c.musicLagLength) {
            audio::set_position(c.music, c.musicLagTime);
            c.musicLagN -= 1;
        }
        return;
    }
    if (c.pitchsin != 0) {
        c.pitchsin += WOW_RATE * global.T;
        if (c.pitchsin >= 2 * M_PI) c.pitchsin = 0;
    }
    if (c.pitchsin == 0 && frame_chance(TAPE_CHANCE)) c.pitchsin = 0.001;
    audio::set_pitch(c.music, 1 - 0.1 * std::sin(c.pitchsin));
    // A stutter lasts about 0.4 s at most, so keeping off the last second stops the loop from
    // wrapping before the jump-back point is reached.
    if (frame_chance(TAPE_CHANCE) && p < audio::length(c.music) - 1) {
        c.musicLagLength = sys::random(MAX_STUTTER) + 0.001;
        c.musicLagN = stutter_repeats(c.musicLagLength);
        c.musicLagTime = p;
    }
}

void voice_phrase(oController& c) {
    if (!c.normalPlay || !frame_chance(PHRASE_CHANCE) || audio::is_playing(c.rpsnd)) return;
    const auto& list = c.randomphrases[world_index()];
    if (list.empty()) return;
    audio::Play p;
    p.gain = 1;
    p.emitter = audio::emitter_exists(global.emitterSlomo) ? global.emitterSlomo : audio::NO_EMITTER;
    c.rpsnd = audio::play(static_cast<int>(random_but_not_last(list)), p);
}

// Outside a run or during a dialog the curve is not read: b is 0 and spawnf keeps its last value.
// In a run at 10 s, b reads tick 600 and spawnf tick 780.
void intensity(oController& c, const oHero* hero) {
    double b = 0;
    if (c.play && !c.dialog) {
        const int w = world_index();
        const int k = c.madBuffer[w];
        static const std::vector<std::uint8_t> none;
        const auto& curve = k >= 0 && k < static_cast<int>(global.amad.size()) ? global.amad[k] : none;
        const double p = std::floor(audio::position(c.music) * 60);
        b = intensity_at(curve, p, c.madmult[w]);
        c.spawnf = intensity_at(curve, p + LOOK_AHEAD_TICKS, c.madmult[w]);
    }
    if (c.scrshtMode) global.mad = 0;
    else {
        const double scale = hero ? hero->brainformScale : 0;
        global.mad = std::max(b, std::min(sys::random(scale), 1.0));
    }
    // Per step, not scaled by the clock: the envelopes follow the frames drawn.
    c.smad += (global.mad - c.smad) * 0.1;
    // The two factors make this settle at twice smad (0.04 / 0.02), so a steady smad of 0.5
    // already brings it to 1. The sine then eases it: 0 gives 0, 0.5 gives about 0.29, and 1 or
    // more gives 1.
    c.ssmad = c.ssmad * 0.98 + c.smad * 0.04;
    c.sssmad = 1 + std::sin((std::min(c.ssmad, 1.0) - 1) * M_PI / 2);
}

}  // namespace

double intensity_at(const std::vector<std::uint8_t>& curve, double p, double mult) {
    const int n = static_cast<int>(curve.size());
    // Without this the upper bound of the clamp below would be negative, under its lower bound,
    // which std::clamp does not allow.
    if (n < CURVE_TAIL) return 0;
    const int i = static_cast<int>(std::clamp(p, 0.0, static_cast<double>(n - CURVE_TAIL)));
    return std::min(curve[i] / 255.0 * mult, 1.0);
}

// A 0.2 s stutter gives 5 repeats; the cap holds for very short ones, where 0.001 s would give
// 502.5.
double stutter_repeats(double length) { return std::min(0.5 / length + 2.5, 60.0); }

// Ten levels open each world: level 10 reaches only world 0, level 11 reaches world 1.
bool world_beyond_reach(const oController& c, int w) { return w > std::floor((c.level - 1) / 10); }

void init_music_tables(oController& c) {
    c.randomphrases[0] = {24, 25, 26, 27, 28, 29};
    for (int w = 1; w < 6; ++w) c.randomphrases[w] = {18, 19, 22, 21, 20, 23};
}

void start_menu_music(oController& c, bool fade_in) {
    audio::stop(c.music);
    c.music = play_loop(menu_track(c, global.world), fade_in ? 0 : global.musicGain);
    if (fade_in) audio::set_gain(c.music, global.musicGain, 1.0);
    c.musicIs = global.world;
}

// musicIs is left as it was, so after a run in the same world music_crossfade does not bring the
// menu track back; that takes a call of start_menu_music.
void start_game_music(oController& c) {
    audio::stop(c.music);
    c.music = play_loop(c.gameMusic[world_index()], global.musicGain);
}

void stop_next_music(oController& c) {
    audio::stop(c.musicNext);
    c.musicNext = -1;
    c.nextMusicIs = -1;
}

void music_step(oController& c) {
    const oHero* hero = rt::first<oHero>();
    const bool brainform = hero && hero->brainform > 0;
    audio::emitter_set_gain(global.emitterSlomo, (brainform ? 1 : 0.5) * global.soundsGain);
    if (c.play) {
        const bool bass = hero && hero->basssnd >= 0 && audio::is_playing(to_int(hero->basssnd));
        // During a warp, the hero's bass sound or a dialog the gain is left alone, so a level set
        // for them is not overwritten on the next step.
        if (!c.warp && !bass && !c.dialog) audio::set_gain(c.music, global.musicGain);
        audio::set_pitch(c.music, global.SLOMO);
        audio::emitter_set_pitch(global.emitterSlomo, global.SLOMO);
        // Clears a swing or stutter carried over from the menu, so that neither it nor its colour
        // lasts into the run.
        c.pitchsin = c.musicLagN = c.bsod = 0;
    } else {
        audio::emitter_set_pitch(global.emitterSlomo, 1);
        tape_effects(c);
    }
    c.clearColour = c.bsod == 1 ? BSOD_COLOUR : to_int(c.fogcol);
    gfx::set_background_colour(c.clearColour);
    voice_phrase(c);
    intensity(c, hero);
}

void music_crossfade(oController& c) {
    if (c.play) return;
    const oUIState* ui = rt::first<oUIState>();
    // The clamp keeps the neighbour nb inside the world list, so it cannot equal the -1 that marks
    // no neighbour.
    const double r = std::clamp(ui ? ui->worldroll : global.world, 0.0, std::max(global.worldsn - 1.0, 0.0));
    const double o = r - global.world;
    if (std::abs(o) > 0.01) {
        const int nb = global.world + static_cast<int>(sign(o));
        // The world has become the one fading in, so the voices trade places and the track plays
        // on. Going from 2 to 3 at roll 2.6, track 3 becomes music at gain 0.6 and track 2 the
        // neighbour at 0.4.
        if (c.nextMusicIs == global.world) {
            std::swap(c.music, c.musicNext);
            c.musicIs = c.nextMusicIs;
            c.nextMusicIs = nb;
        }
        if (c.nextMusicIs == nb) {
            audio::set_gain(c.musicNext, std::abs(o) * global.musicGain);
            audio::set_gain(c.music, (1 - std::abs(o)) * global.musicGain);
        } else {
            audio::stop(c.musicNext);
            c.nextMusicIs = nb;
            c.musicNext = play_loop(menu_track(c, nb), 0);
        }
    } else if (audio::is_playing(c.musicNext)) {
        stop_next_music(c);
    }
    // Catches a world change that did not pass through the swap, such as a jump over several
    // worlds.
    if (c.musicIs != global.world) start_menu_music(c);
}

// Code that raises popcornpitch must also set popcornpitcht above 0, or the next call puts the
// pitch back to 1.
void popcorn_pitch_decay(oController& c) {
    if (c.popcornpitcht > 0) c.popcornpitcht -= global.FT;
    if (c.popcornpitcht <= 0) c.popcornpitch = 1;
}
