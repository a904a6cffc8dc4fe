#include "gameplay/run_control.hpp"

#include "core/globals.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oAlly.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>

void end_game() {
    oController* c = rt::first<oController>();
    if (c) {
        c->abilitiesList.clear();
        c->play = c->pause = c->rewarded = c->rewardedProposed = c->cornContinue = 0;
    }
    if (oUIState* ui = rt::first<oUIState>()) {
        ui->pagef[0] = 0;
        ui->page = 6;
        ui->x2Button = 1;
        if (global.SECURE_SCORES > global.maxScores) ui->newHighscore = 1;
    }
    if (oHero* hero = rt::first<oHero>()) {
        hero->died = 0;
        hero->hp = hero->hpmax;
        hero->redrawhp = 1;
    }
}

void resurrect() {
    if (oHero* hero = rt::first<oHero>()) {
        hero->died = 0;
        hero->hp = hero->hpmax;
        hero->redrawhp = 1;
    }
    if (oController* c = rt::first<oController>()) c->rewarded = 0;
}

void death() {
    if (oHero* hero = rt::first<oHero>()) hero->died = 1;
    if (oController* c = rt::first<oController>()) c->rewarded = 1;
}

void calc_hp() {
    if (oHero* hero = rt::first<oHero>()) hero->redrawhp = 1;
}

void choose_abilities() {
    oController* c = rt::first<oController>();
    if (!c) return;
    c->abilitiesListSpin.clear();
    while (c->abilitiesListSpin.size() < 3) {
        double id = sys::irandom(10);
        bool stackable = id < c->abilityStackable.size() && c->abilityStackable[static_cast<size_t>(id)] != 0;
        bool dealt = std::find(c->abilitiesListSpin.begin(), c->abilitiesListSpin.end(), id) != c->abilitiesListSpin.end();
        if (dealt && !stackable) continue;
        c->abilitiesListSpin.push_back(id);
    }
    if (oUIState* ui = rt::first<oUIState>()) ui->abilitiesRoulette = 1;
}

void continue_playing() {
    oUIState* ui = rt::first<oUIState>();
    oController* c = rt::first<oController>();
    if (ui) ui->page = 0;
    if (global.SECURE_SCORES > global.maxScores) global.maxScores = global.SECURE_SCORES;
    if (c && c->play == 0 && c->playAgain != 0) {
        c->play = 1;  // play_button's first act
        c->playAgain = 0;
    }
    global.SECURE_SCORES = 0;
}

void end_intro_level(double normal) {
    global.introLevel = 0;
    if (oController* c = rt::first<oController>()) c->pause = 0;
}
