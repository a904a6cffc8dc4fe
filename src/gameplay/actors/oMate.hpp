#pragma once
// Stand-in until the mates land: a friendly body the scene passes draw beside the enemies.

#include "gameplay/actors/oAlly.hpp"

struct oMate : oAlly {
    static constexpr KindId kind = KindId::oMate;
};
