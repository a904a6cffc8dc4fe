#pragma once
// The world bosses and the level-50 planet. (Minimal stand-ins: only what the dialog reads,
// until the bosses land.)

#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"

struct oBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oBoss;
    void create() override;
};
struct oPyraboss : oBoss {
    static constexpr KindId kind = KindId::oPyraboss;
};
struct oPigeonBoss : oBoss {
    static constexpr KindId kind = KindId::oPigeonBoss;
    void create() override;
};
struct oNibiruBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oNibiruBoss;
    void create() override;
};
