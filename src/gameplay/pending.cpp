#include "gameplay/pending.hpp"

#include "gameplay/actors/oHero.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

void calc_hp() {}
void choose_abilities() {}
void update_progress_percent() {}
void brainform_gauge_rebuild() {}
void count_unlocked_mates() {}
void start_intro_level() {}

void hero_death_effects(oHero& hero) {
    audio::Play p;
    p.pitch = sys::random_range(0.8, 1.2);
    audio::play(0, p);
    if (hero.engineEmitter >= 0) audio::emitter_set_gain(hero.engineEmitter, 0);
}

void spawn_director_step() {}
void roadside_step() {}
void adrenaline_look_step() {}
void warp_step() {}
void intro_level_grant_step() {}
void screenshot_mode_step() {}
void intro_level_reports_step() {}
void developer_keys_step() {}
void slow_motion_draw_begin() {}
void intro_level_clock_step() {}
void developer_console_reply() {}

double play_nice_sound_slomo(double snd, double randpitch, double y) {
    if (global.soundsGain <= 0) return -1;
    audio::Play p;
    p.gain = global.soundsGain;
    p.pitch = (randpitch != 0 ? sys::random_range(0.8, 1.2) : 1.0) * global.SLOMO;
    return static_cast<double>(audio::play(static_cast<int>(snd), p));
}
