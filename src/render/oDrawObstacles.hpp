#pragma once
// The opaque pass. One instance lives for the whole run. It holds the per-world material and
// scenery table and the material shaders' handles; its end step scrolls the side terrain and
// sorts the bodies and obstacles into six draw lists; its draw draws the world, then the
// sub-passes (dolphins, sky beams, words, HP bars, small things) and last the characters.
// The bodies and obstacles are never drawn by the runtime itself: this pass runs their draw
// handlers, in list order.

#include "core/kinds.hpp"
#include "core/world_looks.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "render/materials.hpp"

#include <array>
#include <vector>

struct oDrawObstacles : rt::Instance {
    static constexpr KindId kind = KindId::oDrawObstacles;

    // Rebuilt every end step, in the runtime's order, enemies before mates. A handle whose
    // instance went away since (a body leaving for the sky) is skipped by the draw.
    std::vector<rt::Handle<oPot>> normalList, damagedList;
    std::vector<rt::Handle<oEnemyLaser>> normalLaserList;
    std::vector<rt::Handle<oEnemyAutonomousEye>> normalEyeList;
    std::vector<rt::Handle<oObstacle>> normalObstaclesList, damagedObstaclesList;

    double vgy = 0;  // side-terrain scroll

    // Per-world table.
    std::array<ObstacleShader, WORLD_COUNT> obstacleShader{};
    std::array<double, WORLD_COUNT> obstacleShaderArgument{0, 0, 0.2, 0.4, 0, 0};
    std::array<int, WORLD_COUNT> palmm{66, 29, 27, 0, 0, -1};
    std::array<int, WORLD_COUNT> palms{}, tunnel{}, skybox{};

    MaterialShaders shaders;

    void create() override;
    void end_step() override;
    void draw() override;
};

// The obstacle materials of worlds 1-3 for a quality, the one rule of set_quality (also used
// at creation): 3 or more shiny, cubemap, cubemap; below 3 glossy, none, none.
std::array<ObstacleShader, WORLD_COUNT> obstacle_shaders_for_quality(int quality);

// The world clamped into the table.
int world_row();

// Sub-passes of the draw, in draw_world.cpp and draw_subpasses.cpp.
void draw_world_geometry(oDrawObstacles& self);
void devTest1();
void devTest2();
void draw_floating_words();
void draw_corn_word();
void draw_hp_bars();
void devTest3();


// The HP bar's opacity c and size factor sf for a bar timer hpf.
struct HpBarLook {
    double c, sf;
};
HpBarLook hp_bar_look(double hpf);

#include "platform/gfx/types.hpp"
// The dolphin's world matrix at leap time t on a side of -1 or +1.
gfx::Mat4 dolphin_matrix(double t, double side);
