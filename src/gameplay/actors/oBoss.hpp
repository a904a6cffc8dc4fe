#pragma once
// The world bosses and the level-50 planet. (Minimal stand-ins: only what the dialog reads,
// until the bosses land.)

#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"

struct oBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oBoss;
    double maxhp = 1;
    double hpscale = 1;  // the ring's radius factor: 1 world bosses, 0.5 story bosses
    double surfhp = -1;  // 512 x 256 ring picture, -1 until drawn
    double redrawhp = 1;
    // --- fields read by the transparent pass ---
    double hpz = 0;         // height of its ring picture above it
    double hitbylaser = 0;
    void create() override;
};
struct oPyraboss : oBoss {
    static constexpr KindId kind = KindId::oPyraboss;
    // --- fields read by the transparent pass: its aim wedge and charge flares ---
    double dying = 0, zc = 0, charge = 0, c1 = 0.5, c2 = 1, aim = 90, sc = 0, herohit = 0;
};
struct oPigeonBoss : oBoss {
    static constexpr KindId kind = KindId::oPigeonBoss;
    void create() override;
};
struct oNibiruBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oNibiruBoss;
    void create() override;
};
