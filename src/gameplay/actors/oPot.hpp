#pragma once
// The body every pot-bodied character shares: hero, mates, dialog characters, enemies and
// story bosses. It owns the rule that decides whether a loss of hit points stands, the hit
// flash, bobbing and leaning, the push-back of a hit, the arrival from the sky and the
// departure by beaming up. Anyone may lower or raise `hp`; the body's own step judges it.

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"

#include <array>
#include <string>
#include <vector>

// Position, hit points, sky-fall and the dialog look come from DialogFields (shared with the
// world bosses and the planet, which take part in dialogs without being pots).
struct oPot : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oPot;

    double zm = 0, zt = 0;              // bobbing rate (radians per tick of GT) and phase
    double hsped = 0;
    double path = -1, side = 1;
    double csx = 0, csy = 0;            // path offsets (csy gathers the push-back of path bodies)
    double knockBack = 0;
    double xprev = 0, yprev = 0;
    double dirx = 0, diry = 0;          // lean from motion, degrees
    double dirxf = 0, diryf = 0, dirzf = 0;
    double hdirx = 0, hdiry = 0;
    double hxs = 0, hys = 0;
    double damaged = 0;                 // hit-flash timer, advanced while drawn
    double damagePause = 0;             // the hero's invulnerability after a hit, real seconds
    double hpf = 0;
    double died = 0;
    double ldmgpause = 0;
    double reload = 10, pause = 0, shootanim = 0;
    double laser = 0, shield = 0, brainform = 0;
    double brainformScaleRaw = 0, brainformScale = 0;
    double disrupted = 0;               // seconds left of the corned state, negative once over
    double metamorphosis = 0;
    double frb = 0;
    double ally = 0;
    double spawner = -1;
    double model = mdl::mdlPot, skin = 0, hat = -1;
    double headsprite = 0, headsn = 0, headmouthsn = 0, eyessn = 0;
    double accessn = -1;
    double moutht = 0, mouthsnd = -1, mouthjiggle = 0;
    double drawGuns = 0, gunsAngle = 0;
    double pyrahead = 0, pyraheady = 48, pyraheadSpeed = 0;
    double drawPot = 1, drawJet = 1, drawFace = 0, drawPotShader = 0, personalDraw = 0;
    double hdrim = 1;
    double eeyeiris = -1;
    double jet_color_up = 16777215, jet_color_down = 16777215, jet_color = 16777215;
    std::array<double, 6> jet_colors{};
    double jet_scale = 1, jet_shift_z = -22;
    double destructionTimer = 0;
    double nbullet = -1, nbulletcolor = 0, nexplosion = -1, nbullettime = 0;
    double maskTime = 0;
    bool hit_flash_armed = false;       // this step's hit rule armed the flash (the hero's feedback reads it)

    void create() override;    // start values; the body is drawn by the opaque pass, never by the runtime
    void step() override;      // bobbing, the hit rule, jet flicker, light choice, leaving when play stops
    void end_step() override;  // push-back, movement, lean, draw rotation and position
    void draw() override;      // the hit flash; the picture comes with the opaque pass

    // The hit rule on a change of hp since the last step (kinds that scale a loss first, as
    // the hero does, run before it). True when it armed the hit flash.
    bool judge_hit_points();

    // Corned: a disrupt bullet's corn replaces the pot while its time runs.
    bool corned() const { return disrupted > 0; }
};

// The hit-flash scale of a body this frame; advances its flash by one drawn frame.
double check_if_damaged(oPot& self);
// The mix of the jet's two colours, 30 % toward white.
double jet_mix_colour(double up, double down);
// Fills the jet colours of a body (or of the title logo): up, down, their mix, the channels 0..1.
template <class T>
void set_jet_color(T& self, double up, double down) {
    self.jet_color_up = up;
    self.jet_color_down = down;
    self.jet_color = jet_mix_colour(up, down);
    for (int i = 0; i < 3; ++i) {
        self.jet_colors[i] = ((static_cast<long long>(up) >> (8 * i)) & 255) / 255.0;
        self.jet_colors[3 + i] = ((static_cast<long long>(down) >> (8 * i)) & 255) / 255.0;
    }
}
// The body's sky-fall timers for one drawn frame: arriving bodies land (with one landing
// sound), leaving bodies are removed 0.2 s after they started. True when it was removed.
bool advance_skyfall(oPot& self);
// Once per drawn frame, the draw handler of every body the opaque pass does not draw (all
// but the hero, the enemies and the mates).
void draw_other_bodies();
// The push-back of one tick at depth y for a strength already decayed this tick.
double knock_back_push(double knock, double y, double T);
// The body's light source every third step (the projectiles' light ring).
void calc_bullet_light(oPot& self);
