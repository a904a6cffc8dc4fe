#pragma once
// The music director: one track at a time, per-world menu and game tracks, the menu's
// old-tape wow and stutters, the world-map cross-fade, voice phrases, and the music
// intensity read from the playing track's position in its recorded curve.

#include <cstdint>
#include <vector>

struct oController;

// The voice phrase lists of the worlds.
void init_music_tables(oController& c);
// The world's menu track (or the noise track for a world beyond reach), looping. fade_in
// starts it silent and raises it to the music gain over 1 s.
void start_menu_music(oController& c, bool fade_in = false);
// Stops the music and plays the world's game track looping at the music gain.
void start_game_music(oController& c);
// Stops the neighbour's track of the world-map cross-fade.
void stop_next_music(oController& c);
// True when world w lies beyond the saved level's reach (the noise track plays for it).
bool world_beyond_reach(const oController& c, int w);

// Step item: emitter, gain and pitch, tape effects, clear colour, voice phrases, intensity
// and its smoothing.
void music_step(oController& c);
// Step item, outside a run: the world-map cross-fade.
void music_crossfade(oController& c);
// Step item: a second without pickups resets the rising pickup pitch.
void popcorn_pitch_decay(oController& c);

// The intensity at curve position p (ticks of 1/60 s), scaled by mult and capped at 1.
// Positions are clamped to the bytes 0..n-5; a curve under 5 bytes reads as silence.
double intensity_at(const std::vector<std::uint8_t>& curve, double p, double mult);
// Repeats of a stutter of this length in seconds.
double stutter_repeats(double length);
