#pragma once
// The world bosses and the level-50 planet. (Stand-ins with the fields the story uses.)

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
