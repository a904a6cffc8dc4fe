#pragma once
// The splash: a TV-on flare over a clear colour that turns from black to white while the
// first frames settle. It runs the game clock until the run controller exists, and at 30
// ticks of game time creates oController and removes itself.

#include "core/kinds.hpp"

struct oSplashScreen : rt::Instance {
    static constexpr KindId kind = KindId::oSplashScreen;
    double uis = 0;         // GUI unit: min(0.0018 w, 0.001 h)
    double s = 0;           // flare scale unit, 16 uis
    double frames = 0;      // draws counted before the clock starts
    double prefetched = 0;  // textures asked for
    double snd = 0;         // TV-on sound played
    double scream = 0;      // intro-level scream played
    void create() override;
    void draw() override;   // advances the clock, draws, plays the sounds, hands over at GT 30
};

// The share of white in the clear colour at game time GT: black up to 20, white at 30.
double splash_white(double GT);
// The clear colour (0xBBGGRR) at game time GT.
int splash_clear_colour(double GT);
// The flare's growth t at game time GT: its x scale is t s and its y scale t^2 s.
double splash_flare_t(double GT);
