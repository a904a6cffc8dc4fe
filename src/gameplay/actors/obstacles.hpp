#pragma once
// The obstacles on the road (one kind per world, sharing one field layout so that a world
// change can turn one kind into another) and the roadside props: palms and the leaping dolphin.

#include "assets/names.hpp"
#include "core/kinds.hpp"

#include <array>

struct oObstacle : rt::Instance {
    static constexpr KindId kind = KindId::oObstacle;
    double R = 30, H = 200;
    double z = 0;
    double basehp = 5, maxhp = 5, hp = 5, hpp = 5;
    double damaged = 0, hpf = 0, hpz = 50, scale = 1;
    double r = 0, rs = 0;
    double sf = 0, sfc = 0, sfcz = 0;
    double shadow = 2.4;
    double damageSnd = snd::sndObstacleHit, destructionSnd = snd::sndPop;
    double atrigger = 1;
    double vsped = 0;                    // no motion of its own: the adrenaline watch reads it
    double hitbylaser = 0, ldmgpause = 0;
    double nbullet = -1, nbulletcolor = 0, nexplosion = -1, nbullettime = 0;
    double model = mdl::mdlColumn;
    double drawx = 0, drawy = 0;         // where its light is chosen from (its position)
    // Snowman: the stacked parts from the bottom (2 a head), their sizes, the level with hands.
    std::array<double, 3> part{0, 1, 2}, ssc{1.24, 1, 0.71};
    double hands = 1;

    void create() override;  // the common start values; each kind then sets its own
    void step() override;
    void draw() override;    // the spinners turn, then the model (run by the opaque pass in its material)

    // Popcorn, puff and sound, then the obstacle is removed.
    void break_apart();
};

struct oColumn : oObstacle {
    static constexpr KindId kind = KindId::oColumn;
};
struct oShinyCorn : oObstacle {
    static constexpr KindId kind = KindId::oShinyCorn;
    void create() override;
};
struct oDolphinVertical : oObstacle {
    static constexpr KindId kind = KindId::oDolphinVertical;
    void create() override;
};
struct oIcicle : oObstacle {
    static constexpr KindId kind = KindId::oIcicle;
    void create() override;
};
struct oSnowman : oObstacle {
    static constexpr KindId kind = KindId::oSnowman;
    void create() override;
};

struct oPalm : rt::Instance {
    static constexpr KindId kind = KindId::oPalm;
    double z = 0, scale = 1, sz = 1, d = 0;
    double sf = 0, sfspeed = 0.03, sfc = 0, sfcz = 0, s = 1;
    double model = -1;
    double cactusParts = 0;
    std::array<double, 3> cactusPartsShift{}, cactusPartsScale{};
    void create() override;
    void step() override;
};

struct oDolphin : rt::Instance {
    static constexpr KindId kind = KindId::oDolphin;
    double t = -0.2, side = 1;
    double sound = -1, pitch = 1;
    void create() override;
    void step() override;
};

// The grow-in height curve: 0 up to 13/9 of full at 0.6, then settling to full (9) at 1.
double grow_in_height(double f);
// The grow-in width: half at 0.5, full at 0 and 1.
double grow_in_width(double f);
// One drawn frame of an obstacle's hit flash: the pulse from the value before the decay.
void obstacle_flash_frame(oObstacle& o);
// Gives a palm the world's prop model (and the cactus arms in the cactus world).
void palm_take_world_model(oPalm& p, double model);

void register_obstacles(rt::Runtime& r);
