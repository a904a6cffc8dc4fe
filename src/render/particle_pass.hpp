#pragma once
// Ageing, moving and drawing the particle store's puffs, once per frame, in list order.

#include "gameplay/particle_store.hpp"

#include <functional>

// One particle as it is drawn this frame.
struct ParticleSprite {
    bool debris = true;       // sParticles frame 0; smoke is frame 1
    double x = 0, y = 0, z = 0, r = 0, angle = 0;
    int colour = 0xFFFFFF;
    double alpha = 1;
};

// The start and end colours of debris colour index k (pair 0 follows the scene colour).
struct ParticleColours {
    std::array<int, 4> col1{0xFFFFFF, 53503, 38143, 16776960};
    std::array<int, 4> col2{8421504, 65437, 6947071, 16726681};
};

// Ages and moves every live particle by one frame (global.T, global.fspeed, global.allcol),
// drops spent particles and empty puffs, and hands each drawn particle to draw.
void age_particles(ParticleStore& store, ParticleColours& colours, const std::function<void(const ParticleSprite&)>& draw);
// The same, drawing each particle as a camera-facing sParticles sprite.
void draw_particle_store();
