#pragma once
// The body family: the hero, the mates, the enemies and the story bosses. (A stand-in with
// the fields the story uses until the bodies land.)

#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"

struct oPot : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oPot;
    void create() override;  // the dialog place starts at the creation position
};

struct oAlly : oPot {
    static constexpr KindId kind = KindId::oAlly;
};
