/*
 * Ages particles by one frame, moves them as debris or smoke and passes the resulting sprites to a
 * draw callback. A puff is a list of row indices in store.ps whose depth sits at the same index in
 * store.psdepth, so the two are erased together. Spent rows leave their puff at once; a puff
 * emptied that way is removed on the next call.
 */
#include "render/particle_pass.hpp"

#include "core/globals.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/colors.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double RAD = 3.14159265358979323846 / 180;
enum Col { X, Y, Z, SIZE, SPEED, DIR, VSPEED, SPIN, LIFE, AGE, COLOUR, TYPE };

ParticleColours g_colours;

// Debris: it flies out, slows, rises as it ages and slides along the floor once it lands.
ParticleSprite move_debris(ParticleRow& p, double f, double o, const ParticleColours& cols) {
    const double T = global.T;
    double l = p[SPEED] * T;
    p[SIZE] += 5 * T;
    double r = p[SIZE] / 2, d = p[DIR] * RAD;
    p[X] += l * std::cos(d);
    p[Y] += -l * std::sin(d) - global.fspeed * T;
    // The starting vertical speed loses a tenth per unit of age while the lift grows with it:
    // VSPEED 10 gives 10 at age 0 and about 3.5 + 1 = 4.5 at age 10.
    p[Z] += (p[VSPEED] * std::pow(0.9, o) + 0.1 * o) * T;
    // On touching the floor, half the vertical speed turns into sliding speed. Zeroing VSPEED
    // makes that happen once, even if the particle stays on the floor for more frames.
    if (p[Z] - r <= 0) {
        p[SPEED] += std::abs(p[VSPEED]) * 0.5;
        p[VSPEED] = 0;
    }
    p[SPEED] = std::max(p[SPEED] - T, 0.0);
    int k = std::clamp(static_cast<int>(p[COLOUR]), 0, 3);
    ParticleSprite s;
    // Starts white and reaches the blended colour at a fifth of the lifetime; alpha then holds at
    // 1 until two thirds and falls to 0 at the end.
    s.colour = merge_colour(0xFFFFFF, merge_colour(cols.col1[k], cols.col2[k], f), std::min(1.0, 5 * f));
    s.alpha = std::min(3 - 3 * f, 1.0);
    s.r = r;
    s.angle = p[DIR];
    return s;
}

// Smoke: it rises and swells, turning one way on odd rows and the other on even rows.
ParticleSprite move_smoke(ParticleRow& p, int row, double f, double o) {
    const double T = global.T;
    ParticleSprite s;
    s.debris = false;
    s.colour = merge_colour(0, global.allcol, p[COLOUR]);
    p[Y] -= 0.35 * global.fspeed * T;
    p[Z] += T;
    p[SIZE] += 0.5 * T;
    s.r = p[SIZE];
    // Opacity starts at 0.2, holds 0.4 between one sixth and five sixths of the lifetime, and ends
    // at 0.2.
    s.alpha = 0.4 * std::min(2 - 3 * std::abs(0.5 - f), 1.0);
    s.angle = p[DIR] + (row % 2 == 1 ? 2 * o : -2 * o);
    return s;
}

}  // namespace

void age_particles(ParticleStore& store, ParticleColours& cols, const std::function<void(const ParticleSprite&)>& draw) {
    const double T = global.T;
    const double fs1 = -global.fspeed * T, fs0 = 0.35 * fs1;
    // Fast scrolling ages particles faster: up to fspeed 6 the factor is 1, at 36 it is 2. The
    // floor of 1.1 keeps the logarithm defined at a standstill.
    const double ti = T * std::max(1.0, std::log(std::max(1.1, global.fspeed)) / std::log(6.0));
    cols.col1[0] = global.allcol;
    cols.col2[0] = merge_colour(global.allcol, 0, 0.5);
    for (std::size_t j = 0; j < store.ps.size();) {
        std::vector<int>& puff = store.ps[j];
        if (puff.empty()) {
            store.ps.erase(store.ps.begin() + static_cast<long>(j));
            store.psdepth.erase(store.psdepth.begin() + static_cast<long>(j));
            continue;
        }
        bool debris = store.ar[static_cast<std::size_t>(puff.front())][TYPE] == 1;
        // The depth scrolls with the rows: full floor speed for debris, 0.35 of it for smoke. The
        // first row's type decides for the whole puff.
        store.psdepth[j] += debris ? fs1 : fs0;
        for (std::size_t i = 0; i < puff.size();) {
            int row = puff[i];
            ParticleRow& p = store.ar[static_cast<std::size_t>(row)];
            double o = p[AGE];
            // A row overwritten by a later puff may hold a lifetime of 0: spent, not drawn forever.
            double f = p[LIFE] > 0 ? o / p[LIFE] : 1;
            // Written as a negation so that a NaN ratio also counts as spent. The index stays put
            // after the erase, as the next row has moved into it.
            if (!(f < 1)) {
                puff.erase(puff.begin() + static_cast<long>(i));
                continue;
            }
            // Nearer particles age faster: at y 500 or less the step is doubled, at 1000 or more
            // it is ti itself.
            p[AGE] += ti * 1000 / std::clamp(p[Y], 500.0, 1000.0);
            ParticleSprite s = p[TYPE] == 1 ? move_debris(p, f, o, cols) : move_smoke(p, row, f, o);
            s.x = p[X];
            s.y = p[Y];
            s.z = p[Z];
            draw(s);
            ++i;
        }
        ++j;
    }
}

void draw_particle_store() {
    static int sprite = -2;
    if (sprite == -2 || !gfx::sprite_exists(sprite)) sprite = gfx::sprite_find("sParticles");
    age_particles(particle_store(), g_colours, [](const ParticleSprite& s) {
        gfx::set_world(gfx::build_matrix(s.x, s.y, s.z, -90, 0, 0, 1, 1, 1));
        gfx::draw_sprite_ext(sprite, s.debris ? 0 : 1, 0, 0, s.r / 64, s.r / 64, s.angle, s.colour, s.alpha);
    });
}
