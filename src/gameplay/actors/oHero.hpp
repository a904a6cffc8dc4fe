#pragma once
// The hero. (A stand-in with the fields the story uses until the hero lands.)

#include "gameplay/actors/oPot.hpp"

#include "platform/audio/audio.hpp"

struct oHero : oAlly {
    static constexpr KindId kind = KindId::oHero;
    double brainformDialog = 0;  // a story-ordered brainform runs
    double brainformdur = 0;     // brainform seconds, 0 = not owned
    double brainform = 0;        // seconds left
    double brainformLoading = 0;
    audio::Voice engineSound = audio::NO_VOICE;
};
