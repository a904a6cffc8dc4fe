/*
 * Prepares and draws the opaque part of the scene. Creation copies the look of each world into
 * tables and loads the material shaders; every end step sorts the live actors into normal and
 * damaged lists, and draw paints the world geometry before the words and health bars.
 */
#include "render/oDrawObstacles.hpp"

#include "core/globals.hpp"
#include "gameplay/actors/oMate.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/draw_characters.hpp"

#include <algorithm>
#include <cmath>

std::array<ObstacleShader, WORLD_COUNT> obstacle_shaders_for_quality(int quality) {
    using S = ObstacleShader;
    if (quality >= 3) return {S::none, S::shiny, S::cubemap, S::cubemap, S::none, S::none};
    return {S::none, S::glossy_texture, S::none, S::none, S::none, S::none};
}

int world_row() { return std::clamp(global.world, 0, WORLD_COUNT - 1); }

// Both values fall off near 0 and 2 and are full from 0.25 to 1.75: hpf 0.125 gives c = sin(45
// degrees), about 0.71, and 0.85 for the second value.
HpBarLook hp_bar_look(double hpf) {
    double c = std::sin(std::min(1.0, 4 * (1 - std::fabs(hpf - 1))) * M_PI / 2);
    return {c, 0.5 + 0.5 * c};
}

void oDrawObstacles::create() {
    // The same rule as set_quality, so the table does not depend on how the quality was set.
    obstacleShader = obstacle_shaders_for_quality(global.QUALITY);
    for (int w = 0; w < WORLD_COUNT; ++w) {
        const WorldLook& l = world_look(w);
        palms[w] = l.palms;
        tunnel[w] = l.tunnel;
        skybox[w] = l.skybox;
    }
    shaders = load_material_shaders();
}

void oDrawObstacles::end_step() {
    vgy -= global.fspeed * global.T;

    // The lists are emptied first, so no actor from the last step remains in them.
    normalList.clear();
    damagedList.clear();
    normalLaserList.clear();
    normalEyeList.clear();
    rt::for_each<oEnemy>([&](oEnemy& e) {
        if (e.damaged > 0) {
            damagedList.emplace_back(&e);
            // A damaged laser or eye enemy goes into the damaged list alone; an undamaged one is
            // in the normal list and its own.
            return;
        }
        normalList.emplace_back(&e);
        if (rt::cast<oEnemyLaser>(&e)) normalLaserList.emplace_back(&e);
        if (rt::cast<oEnemyAutonomousEye>(&e)) normalEyeList.emplace_back(&e);
    });
    rt::for_each<oMate>([&](oMate& m) { (m.damaged > 0 ? damagedList : normalList).emplace_back(&m); });

    normalObstaclesList.clear();
    damagedObstaclesList.clear();
    rt::for_each<oObstacle>(
        [&](oObstacle& o) { (o.damaged > 0 ? damagedObstaclesList : normalObstaclesList).emplace_back(&o); });
}

void oDrawObstacles::draw() {
    gfx::mark_pass("opaque");
    gfx::set_alpha_test(true);
    draw_world_geometry(*this);
    devTest2();
    draw_floating_words();
    draw_corn_word();
    draw_hp_bars();
    devTest3();
    // Leaves blending off and the alpha test on for what is drawn next.
    gfx::set_blend_enable(false);
    gfx::set_alpha_test(true);
    gfx::set_alpha_test_ref(50);
    devTest4(*this);
}
