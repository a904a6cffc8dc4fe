#pragma once
// The sound table (every sound and music number and name the game plays), the synthesis of
// each, the music tracks with their intensity curves, and the files they go into.

#include "artgen/audio.hpp"

#include <string>
#include <vector>

namespace artgen {

// How a sound is made.
enum class Recipe {
    pop, shot, laser, beam, hum_loop, boom, click, tick, blip, fanfare, sad_end, alert, refuse,
    voice, laugh, coo, tv_on, scream, noise_loop, warp, heal, pickup, coin, hit, stomp,
    shutter, whoosh_loop, flush, crack, music,
};

struct SoundDef {
    int number;         // the game's number, or 1000+ for sounds it names only
    std::string name;
    Recipe recipe;
    int variant;        // pitch or seed within the recipe (voices: the bank)
};

// Every sound, numbers and names unique.
const std::vector<SoundDef>& sound_table();
Samples synth_sound(const SoundDef& d);

// Music: the track's samples and its intensity curve, one byte per 1/60 s, three seconds
// longer than the music (the game reads three seconds ahead).
struct MusicTrack {
    Samples audio;
    std::vector<std::uint8_t> madness;
};
// The style of a music number: game tracks are long and loud in passages, menu tracks calm.
MusicTrack synth_music(const SoundDef& d);
// The sound numbers of the game tracks whose curves are "track0.madness", "track1.madness"...
const std::vector<int>& madness_tracks();

// Writes "sounds.json", "sounds/*.wav" and the "track<n>.madness" files into dir.
bool write_sounds(const std::string& dir, std::string& error);

}  // namespace artgen
