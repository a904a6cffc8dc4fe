#pragma once
// The world bosses and the level-50 planet. (Stand-ins until the bosses land: what the dialog
// reads, and a world boss with 1 hit point that ends the level when it falls.)

#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"

struct oBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oBoss;
    double maxhp = 1;
    double hpscale = 1;  // the ring's radius factor: 1 world bosses, 0.5 story bosses
    double surfhp = -1;  // 512 x 256 ring picture, -1 until drawn
    double redrawhp = 1;
    double zc = 1;       // 1 once fully arrived
    double ldmgpause = 0, hitbylaser = 0;
    double hpz = 0;      // height of its ring picture above it (read by the transparent pass)
    void create() override;
    void step() override;  // the hero's laser once arrived; at 0 hit points the level is won
};
struct oPyraboss : oBoss {
    static constexpr KindId kind = KindId::oPyraboss;
    // --- fields read by the transparent pass: its aim wedge and charge flares ---
    double dying = 0, charge = 0, c1 = 0.5, c2 = 1, aim = 90, sc = 0, herohit = 0;
};
struct oPigeonBoss : oBoss {
    static constexpr KindId kind = KindId::oPigeonBoss;
    void create() override;
};
struct oNibiruBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oNibiruBoss;
    void create() override;
};
