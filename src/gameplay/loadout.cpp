/*
 * Copies the saved upgrades, pots and level into the live hero and controller, and dresses bodies
 * from the skin and character tables. Each function finds its target at the moment of the call and
 * passes over a missing hero or controller, so it has to run again after the save changes or a new
 * hero appears. Only change_skin writes to the save; the others read it. change_skin and
 * setup_homie share dress_in_pot, which sets the four looks that the hero and other bodies have in
 * common.
 */
#include "gameplay/loadout.hpp"
#include "core/numbers.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"

#include <algorithm>
#include <cmath>

namespace {

double saved_upgrade(int u) {
    return u < static_cast<int>(global.SECURE_UPGRADES.size()) ? global.SECURE_UPGRADES[u] : 0.0;
}

// The value of an upgrade that counts only once bought (0 until then).
double owned_value(int u) {
    double v = saved_upgrade(u);
    return v > 0 ? upgrade_value(u, v) : 0.0;
}

}  // namespace

// Damage and rocket damage are read at level 1 or above, so they hold a usable number before any
// purchase; what marks rockets as not bought is rocketreload 0. Shield, laser and brainform stay 0
// until bought, while magnetForce and adrenaline take the bare level.
void update_player_upgrades() {
    oHero* h = rt::first<oHero>();
    if (h) {
        h->damage = upgrade_value(0, std::max(saved_upgrade(0), 1.0));
        h->rocketreload = saved_upgrade(1) > 0 ? 2 : 0;
        h->rocketdamage = upgrade_value(1, std::max(saved_upgrade(1), 1.0));
        h->magnetForce = saved_upgrade(2);
        h->shieldur = owned_value(4);
        h->laserdmg = owned_value(5);
        h->brainformdur = owned_value(6);
    }
    if (oController* c = rt::first<oController>()) c->adrenaline = saved_upgrade(3);
}

void calc_hp() {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    // Each count of ability 9 adds half of the pots' sum: pots worth 100 give 150 with one and 200
    // with two. Owned pots count, not the one worn, so a change of skin leaves hpmax alone.
    double b = has_ability(9);
    double s = 0;
    for (size_t p = 0; p < global.SECURE_OWNPOT.size(); ++p)
        if (global.SECURE_OWNPOT[p] == 1) s += skin_value(static_cast<double>(p), SKIN_HP);
    // At least 1, so that a save owning no pot still gives ratios over hpmax a meaning.
    h->hpmax = std::max(std::round(s * (1 + 0.5 * b)), 1.0);
    const oController* c = rt::first<oController>();
    // Outside a run the hero is filled up. In a run this also happens on each call while ability 9
    // is held, so an extra call there heals.
    if (!(c && c->play != 0) || b > 0) {
        h->hp = h->hpp = h->hpmax;
    } else {
        // In a run the hit points stay, but never above a lowered maximum.
        h->hp = std::min(h->hp, h->hpmax);
        h->hpp = std::min(h->hpp, h->hpmax);
    }
    h->redrawhp = 1;
    h->eyessn = has_ability(8) > 0 ? 7 : 0;
}

void calc_mates_unlocked() {
    double n = 0;
    for (int m = 0; m < global.matesAvaliable; ++m)
        if (mate_row(m).tier <= global.SECURE_LEVEL) ++n;
    if (oController* c = rt::first<oController>()) c->matesUnlocked = n;
}

namespace {
template <class T>
void dress_in_pot(T& body, double pot) {
    body.skin = pot;
    body.model = skin_value(pot, SKIN_MODEL);
    body.hat = skin_value(pot, SKIN_HAT);
    body.jet_shift_z = skin_value(pot, SKIN_JET);
}
}  // namespace

void change_skin(double pot, double save_it) {
    oHero* h = rt::first<oHero>();
    if (h) {
        dress_in_pot(*h, pot);
        h->tex = skin_value(pot, SKIN_TEXTURE);
    }
    if (save_it == 1) {
        global.skinSelected = pot;
        save();
    }
}

// A character that is no mate leaves *damage and the phrase list as they were, so the caller must
// set its own default first. The search runs through all rows, and if two name the same character
// the later one wins.
void setup_homie(oPot& self, double character, double* damage) {
    auto* ally = rt::cast<oAlly>(&self);
    for (int m = 0; m < global.matesAvaliable; ++m) {
        const MateRow& row = mate_row(m);
        if (row.character != character) continue;
        // A save list too short for this mate counts as level 1, not 0.
        double level = m < static_cast<int>(global.SECURE_MATES.size()) ? global.SECURE_MATES[m] : 1.0;
        if (damage) *damage = formula_mate_damage(row.tier, level);
        if (ally) ally->phrasesList = row.voice;
    }
    self.character_id = character;
    int k = to_int(character);
    if (k < 0 || k >= static_cast<int>(global.characters.size())) return;  // no such row: nothing to wear
    const CharacterRow& c = global.characters[k];
    dress_in_pot(self, c.v[0]);
    self.headsn = c.v[1];
    self.eyessn = c.v[2];
    self.mouthsn = c.v[3];
    self.accessn = c.v[4];
    int name = to_int(c.v[5]);
    self.name = name >= 0 && name < static_cast<int>(global.TEXT.size()) ? global.TEXT[name] : std::string();
    self.dialogHue = c.v[6];
    self.dialogNameCol = c.v[7];
    self.voicePitch = c.v[8];
    if (c.voice) self.voiceSample = c.voice;
    self.headsprite = c.v[12];
    self.headmouthsn = c.v[13];
    // 0 turns the guns off and 2 turns them by 180 degrees; other values leave the body's own
    // settings.
    if (c.v[14] == 0) self.drawGuns = 0;
    if (c.v[14] == 2) self.gunsAngle = 180;
    set_jet_color(self, c.v[10], c.v[11]);
}
