#include "gameplay/abilities.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/tables.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/lab_values.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double WATCH_TICKS = 30;      // how far ahead a threat is looked for
constexpr double EPISODE_SECONDS = 1;   // real seconds of threat an episode lasts at most
constexpr double FREE_SECONDS = 0.4;    // a threat shorter than this costs no charge
constexpr int SOUND_CHARGE_BACK = snd::sndAdrenalineCharge;

std::map<int, ThreatReader>& readers() {
    static std::map<int, ThreatReader> r;
    return r;
}

double entry_of(const std::vector<double>& v, double i) {
    const auto k = static_cast<std::size_t>(std::max(i, 0.0));
    return k < v.size() ? v[k] : 0;
}

// One charge of the episode is used: faster fire for the hero, one charge fewer.
void spend_charge(oController& c, oHero* hero, bool audible) {
    c.achargeused = 1;
    c.acharges -= 1;
    if (audible) {
        audio::Play p;
        p.gain = global.soundsGain;
        audio::play("sndAdrenalineUsed", p);
    }
    if (hero) hero->redrawhp = 1;
}

// Any armed, living watched instance threatens the hero. Every instance is looked at, so the
// visiting order cannot matter.
bool threat_seen(const oController& c, const oHero& hero) {
    bool seen = false;
    rt::Runtime& r = rt::runtime();
    for (double k : c.atrigger) {
        const int kind = to_int(k);
        auto it = readers().find(kind);
        if (it == readers().end()) continue;
        r.for_each(kind, [&](rt::Instance& i) {
            // A kind without its own class is a plain instance: there is nothing to read.
            const rt::KindInfo* info = r.kind_info(i.kind());
            if (seen || !info || !info->factory) return;
            ThreatView v;
            if (!it->second(i, v) || !v.armed || v.hp <= 0) return;
            if (is_threat(v, hero, global.fspeed, global.T)) seen = true;
        });
        if (seen) break;
    }
    return seen;
}

void watch_the_road(oController& c, oHero* hero, double& e) {
    if (!hero) return;
    const bool may_watch = (c.acharges > 0 || c.achargeused == 1) && hero->damaged == 0 && hero->shield < 0.5 &&
                           hero->brainform < 0.5 && c.adrenalinetime < EPISODE_SECONDS;
    if (!may_watch) return;
    if (threat_seen(c, *hero)) {
        if (c.adrenalinetime > FREE_SECONDS && c.achargeused == 0) spend_charge(c, hero, true);
        e = 1;
    }
    if (c.anotherAdrenalineTrigger) {
        if (global.SLOMO < 0.7 && c.achargeused == 0) spend_charge(c, hero, false);
        e = 1;
        c.anotherAdrenalineTrigger = 0;
    }
}

void refill(oController& c, oHero* hero) {
    if (c.acharges >= c.adrenaline) return;
    c.acharge += global.FT * (0.1 + has_ability(10));
    if (c.acharge < 1) return;
    c.acharges += 1;
    audio::Play p;
    p.gain = global.soundsGain;
    p.pitch = sys::random_range(0.8, 1.2);
    audio::play(SOUND_CHARGE_BACK, p);
    if (hero) hero->redrawhp = 1;
    c.acharge = 0;
}

// Outside normal play: a hint, the dead hero in a run and the pause nearly stop time; as the
// run fades out (playfc falling) time comes back.
void near_stop(oController& c, const oHero* hero) {
    const bool hold = c.tutorialShow || (hero && hero->died && c.playf > 0) || c.pause;
    if (hold) {
        global.SLOMO += (0.001 - global.SLOMO) * std::min(0.2 * global.TA, 1.0);
        global.SLOMO = std::max(global.SLOMO, 1 - c.playfc);
    } else {
        global.SLOMO = 1;
    }
    c.adrenalineFov = 0;
}

}  // namespace

BossRingRequest& boss_ring_request() {
    static BossRingRequest r = nullptr;
    return r;
}

void choose_abilities() {
    oController* c = controller();
    if (!c) return;
    c->abilitiesListSpin.clear();
    while (c->abilitiesListSpin.size() < 3) {
        const double id = std::floor(sys::random(ABILITIES));
        const bool held = std::find(c->abilitiesListSpin.begin(), c->abilitiesListSpin.end(), id) !=
                          c->abilitiesListSpin.end();
        if (c->abilityStackable[static_cast<std::size_t>(id)] == 1 || !held) c->abilitiesListSpin.push_back(id);
    }
    if (oUIState* ui = rt::first<oUIState>()) ui->abilitiesRoulette = 1;
}

double has_ability(double id) {
    const oController* c = rt::first<oController>();
    if (!c) return 0;
    return static_cast<double>(std::count(c->abilitiesList.begin(), c->abilitiesList.end(), id));
}

void start_shield() {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    h->shield = h->shieldur;
    h->shieldendsnd = 1;
    audio::Play p;
    p.gain = global.soundsGain;
    p.pitch = sys::random_range(0.8, 1.2);
    audio::play(snd::sndShieldUp, p);
    if (h->shieldsnd >= 0) audio::stop(static_cast<audio::Voice>(h->shieldsnd));
    audio::Play loop;
    loop.loop = true;
    loop.gain = 0;
    h->shieldsnd = audio::play("sndShieldLoop", loop);
    audio::set_gain(static_cast<audio::Voice>(h->shieldsnd), global.soundsGain, 0.0005);
}

void set_threat_reader(KindId kind, ThreatReader reader) { readers()[static_cast<int>(kind)] = reader; }
void clear_threat_readers() { readers().clear(); }

bool is_threat(const ThreatView& v, const oHero& hero, double fspeed, double T) {
    const double gap = v.y - hero.y - v.R - hero.R;
    if (gap >= WATCH_TICKS * std::max(fspeed, -v.vsped)) return false;
    // The VR mode holds the clock on every other frame: nothing moved then.
    const double vx = T > 0 ? (v.x - v.xprev) / T : 0;
    const double vy = T > 0 ? (v.y - v.yprev) / T : 0;
    return line_in_circle(hero.x, hero.y, hero.x + (hero.hsped + vx) * WATCH_TICKS, hero.y - vy * WATCH_TICKS,
                          v.x + vx * WATCH_TICKS, v.y, hero.R + v.R) != 0;
}

void adrenaline_rule(oController& c) {
    oHero* hero = rt::first<oHero>();
    if (global.SLOMO > 0.99) {
        c.achargeused = 0;
        c.adrenalinetime = 0;
    }
    if (c.normalPlay != 1) {
        near_stop(c, hero);
        return;
    }
    double e = 0;
    watch_the_road(c, hero, e);
    if (e == 1) c.adrenalinetime += global.FTA;
    const double depth = 0.4 + 0.1 * c.adrenaline;
    const double ease = std::min(0.1 * global.T, 1.0);
    global.SLOMO += (1 - e * depth - global.SLOMO) * ease;
    c.adrenalineFov += (e * depth - c.adrenalineFov) * ease;
    refill(c, hero);
}


void ring_pictures(oController& c) {
    const oUIState* ui = rt::first<oUIState>();
    const bool pots_page = ui && ui->page == PAGE_POTS;
    rt::for_each<oAlly>([&](oAlly& body) {
        if (!body.redrawhp) return;
        double bonus = 0;
        double is_hero = 0;
        if (oHero* hero = rt::cast<oHero>(&body)) {
            set_hero_wounds(*hero);
            is_hero = pots_page ? 0 : 1;
            const double pot = ui ? ui->skinPrevious : 0;
            if (pots_page && entry_of(global.SECURE_OWNPOT, pot) == 0) bonus = skin_value(pot, SKIN_HP);
        }
        hooks().ui.redraw_hp(body, is_hero, bonus);
        body.redrawhp = 0;
    });
    if (c.boss != 0 && boss_ring_request()) {
        rt::Instance* b = rt::runtime().find(to_int<rt::InstanceId>(c.boss));
        if (b && boss_ring_request()(*b)) hooks().ui.redraw_boss_hp(*b);
    }
}

// The controller's draw begin before the scene lights: slow motion first, so that the new
// SLOMO reaches the next frame's clock, then the pictures the HUD shows.
void slow_motion_draw_begin() {
    oController* c = controller();
    if (!c) return;
    adrenaline_rule(*c);
    ring_pictures(*c);
    lab_monitor(*c);
}

// Each controller step: the slow-motion look flag and the eased used-charge flag.
void adrenaline_look_step() {
    oController* c = controller();
    if (!c) return;
    c->adrenalineDraw = global.SLOMO < 0.99 && c->tutorialShow == 0 ? 1 : 0;
    c->adrenalineUsedFactor += (c->achargeused - c->adrenalineUsedFactor) * std::min(0.1 * global.TA, 1.0);
}
