#pragma once
// What friendly bodies share: the health-ring picture request, blinking, voice phrases with a
// moving mouth, the corned state of a disrupt hit, and the jiggle of a pot or mate switch.

#include "assets/names.hpp"
#include "gameplay/actors/oPot.hpp"

struct oAlly : oPot {
    static constexpr KindId kind = KindId::oAlly;

    double gunmodel = mdl::mdlBanana;
    double surfhp = -1, redrawhp = 0;
    double wounds = -1;
    double blink = 0, blinkt = 4;
    double disruptedScale = 0, disruptedEndSnd = 0;
    double rolljiggle = 0;
    std::array<double, 3> jet_flare_ar{};
    VoiceBank phrasesList = nullptr;  // the bank of its phrases (the bank itself, never a copy)
    double startPhrase = 0;

    void create() override;    // oPot::create() first, then the friendly start values
    void step() override;      // oPot::step() first: corned state, recoil, blinking, phrases
    void end_step() override;  // oPot::end_step() first, then the jiggle

private:
    void step_corned();
    void step_phrases();
};
