#include "scenario/autopilot.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/input.hpp"
#include "gameplay/oController.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/os.hpp"
#include "render/lab.hpp"
#include "render/oBackground.hpp"
#include "scenario/shopping.hpp"
#include "story/oDialog.hpp"
#include "ui/exchange_dialog.hpp"
#include "ui/page_pots.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace scenario::autopilot {

Screen Screen::from_size(double ww, double hh) {
    Screen s;
    s.ww = ww;
    s.hh = hh;
    s.uis = std::min(0.0018 * ww, 0.001 * hh);
    s.landscape = ww > hh;
    return s;
}

Rect control_rect(Control k, const Screen& s) {
    const double u = s.uis, w = s.ww / 2, h = s.hh / 2;
    // The revive offer has its own unit, from the screen's short side's direction.
    const double r = (s.landscape ? s.hh : s.ww) * 0.00225;
    switch (k) {
    case Control::play_area: return {w - 150 * u, 0.25 * s.hh, w + 150 * u, 0.75 * s.hh + 75 * u};
    case Control::roulette_cool: return {w - 140 * u, h + 250 * u - 40 * u, w + 140 * u, h + 250 * u + 40 * u};
    case Control::roulette_buy: return {w - 140 * u, h + 150 * u - 40 * u, w + 140 * u, h + 150 * u + 40 * u};
    case Control::roulette_video: return {w - 140 * u, h + 250 * u - 40 * u, w + 140 * u, h + 250 * u + 40 * u};
    case Control::roulette_none: return {w - 140 * u, h + 350 * u - 40 * u, w + 140 * u, h + 350 * u + 40 * u};
    case Control::revive_no: return {w + 120 * r - 40 * r, h, w + 120 * r + 40 * r, h + 80 * r};
    case Control::revive_buy: return {w - 120 * r - 40 * r, h, w - 120 * r + 40 * r, h + 80 * r};
    case Control::revive_buy_video_used: return {w - 60 * r - 40 * r, h, w - 60 * r + 40 * r, h + 80 * r};
    case Control::revive_no_video_used: return {w + 60 * r - 40 * r, h, w + 60 * r + 40 * r, h + 80 * r};
    case Control::scores_continue: return {w - 140 * u, h + 170 * u, w + 140 * u, h + 250 * u};
    case Control::scores_exit: return {w - 140 * u, h + 370 * u, w + 140 * u, h + 450 * u};
    case Control::pause_continue: return {w - 140 * u, h - 40 * u, w + 140 * u, h + 40 * u};
    // SKIP covers the top-left corner; the box answers a tap anywhere.
    case Control::dialog_tap: return {w - 100 * u, h - 100 * u, w + 100 * u, h + 100 * u};
    // The bar button's column: 45 units either side, from 45 above its centre to the edge.
    case Control::lab_button: return {w - 45 * u, s.hh - 145 * u, w + 45 * u, s.hh};
    case Control::back_corner: return {0, 0, 120 * u, 120 * u};
    }
    return {};
}

void tap_point(Control k, const Screen& s, double& x, double& y) {
    Rect r = control_rect(k, s);
    x = (r.x1 + r.x2) / 2;
    y = (r.y1 + r.y2) / 2;
}

std::optional<Threat> approaching(double x, double dy, double vx, double vy, double reach) {
    if (dy < -reach) return std::nullopt;  // gone by
    double from, to;
    if (vy < -0.05) {
        from = std::max(0.0, (dy - reach) / -vy);
        to = (dy + reach) / -vy;
    } else if (dy < 2 * reach + 60) {  // hovering just ahead or beside
        from = std::max(0.0, (dy - reach) / 4);
        to = LOOK_AHEAD;
    } else {
        return std::nullopt;
    }
    if (from > LOOK_AHEAD) return std::nullopt;
    return Threat{x, std::clamp(vx, -8.0, 8.0), from, std::min(to, LOOK_AHEAD), reach};
}

double choose_lane(const Road& road, const std::vector<Threat>& threats) { return choose_lane_ex(road, threats).x; }

LaneChoice choose_lane_ex(const Road& road, const std::vector<Threat>& threats) {
    // Where the hero is after n steps heading for x. The finger follow closes gain of the gap
    // a step, at most speed: at full speed while the gap is wide, then ever slower.
    const double wide = road.speed / std::max(road.gain, 1e-3);
    auto at = [&](double x, double n) {
        const double gap = std::fabs(x - road.x), dir = x < road.x ? -1 : 1;
        const double full = std::max(0.0, (gap - wide) / road.speed);
        const double moved = n <= full ? n * road.speed : gap - std::min(gap, wide) * std::pow(1 - road.gain, n - full);
        return road.x + dir * moved;
    };
    double pick = std::clamp(road.aim, -road.lim, road.lim), pick_cost = 1e18, pick_hit = LOOK_AHEAD + 1;
    for (int i = -LANES; i <= LANES; ++i) {
        const double x = road.lim * i / LANES;
        double cost = 0.004 * std::fabs(x - road.aim) + 0.001 * std::fabs(x - road.x), hit = LOOK_AHEAD + 1;
        for (const Threat& t : threats) {
            // The stretch the hero covers while the threat is on its line.
            const double cross = t.x + t.vx * std::min(t.from, 30.0);
            const double p = at(x, t.from), q = at(x, t.to), a = std::min(p, q), b = std::max(p, q);
            const double d = cross < a ? a - cross : cross > b ? cross - b : 0;
            const double urgency = 1 / (1 + t.from / 20);
            if (d < t.reach) {
                cost += 10 * urgency * (1 + (t.reach - d) / t.reach);
                hit = std::min(hit, t.from);
            }
            else cost += urgency * std::exp(-(d - t.reach) / 20);
        }
        if (cost < pick_cost) {
            pick_cost = cost;
            pick = x;
            pick_hit = hit;
        }
    }
    return {pick, pick_hit};
}

ChargeUse use_charge(const Charges& c) {
    if (c.shield_ready && c.hit_in <= SHIELD_STEPS) return ChargeUse::shield;
    if (c.laser_ready && (c.boss || c.enemies_ahead >= LASER_CROWD)) return ChargeUse::laser;
    return ChargeUse::none;
}

namespace {

constexpr long long STUCK_FRAMES = 5 * 60 * 60;  // five minutes of 1/60 s steps
constexpr int TAP_HOLD = 3;                      // frames between press and release
constexpr int SETTLE = 20;                       // frames to wait after an action
constexpr double ROULETTE_PRICE = 10;            // golden corn for a spin
constexpr double REVIVE_RESERVE = 14;            // golden corn kept for a run's first three revives
constexpr double SAVING_REVIVE_PRICE = 4;        // the dearest life bought while saving for a golden pot

enum class Phase { intro_level, level1_start, main_page, dialog, hint, roulette, normal_play, revive, scores_run,
                   scores_after, pause, closing_hold, lab, pots, waiting };

const char* phase_name(Phase p) {
    switch (p) {
    case Phase::intro_level: return "intro level";
    case Phase::level1_start: return "level-1 start";
    case Phase::main_page: return "Main page";
    case Phase::dialog: return "dialog";
    case Phase::hint: return "hint";
    case Phase::roulette: return "roulette";
    case Phase::normal_play: return "normal play";
    case Phase::revive: return "revive offer";
    case Phase::scores_run: return "Scores page in a run";
    case Phase::scores_after: return "Scores page";
    case Phase::pause: return "pause";
    case Phase::closing_hold: return "closing hold";
    case Phase::lab: return "Lab page";
    case Phase::pots: return "Pots page";
    case Phase::waiting: return "waiting";
    }
    return "?";
}

struct Pilot {
    State state = State::off;
    double target = 0, attempts = 5;
    Phase phase = Phase::waiting;
    long long phase_since = 0;
    double progress_key = 0;       // normal play's own progress; a change counts as movement
    long long busy_until = 0;      // no new action before this frame
    long long release_at = -1;     // a scripted tap's release frame
    bool holding = false;          // phones: pointer 0 held for steering
    long long swipe_released = -1; // the frame a swipe in play lets go
    struct Move {
        long long frame;
        double x, y;  // GUI pixels
    };
    std::vector<Move> gesture;     // the moves of a swipe or a drag, then release_at
    // Shopping: one Lab visit per Scores page, one Pots and one Lab visit per Main page.
    bool shopped_scores = false, shopped_pots = false, shopped_lab = false;
    bool exchanging = false;       // a BUY tapped short of popcorn, to be answered YES
    bool roulette_video = false, roulette_bought = false;  // this roulette's offers tried
    bool revive_tried = false;     // this revive offer's Buy tapped
    std::optional<shopping::Offer> pending_buy;  // a BUY tapped, not yet seen landing
    int refused_buys = 0;          // BUY taps that bought nothing in this visit
    // The report's row of the level being played, from the last win (or the start).
    struct Row {
        int attempts = 1;
        long long frames = 0;
        double seconds = 0, earned = 0, spent = 0, spent_corn = 0, hp_start = -1, hp_lost = 0;
        int shields = 0, lasers = 0;
        std::string bought;
    } row;
    long long row_frame = -1;
    double row_time = 0, last_money = -1, last_corn = -1, last_hp = -1;
    double total_spent = 0, total_spent_corn = 0;
    std::string report;
    double level = 0;              // the level being played
    std::map<int, int> losses;     // losses per level
    double prev_page = -1;
    std::string stuck;
    std::string pending_stuck;     // the last loss allowed: ends the run once No has landed
    bool game_won = false;         // level 40 won: the saved level stays 40, so target 41 means this
    long long stop_at = -1;
};

Pilot g;
Observer g_observer;
std::string g_report_path;

bool phone() { return sys::os_type() != sys::OsType::desktop; }

// GUI pixels to the window's pixels, the inverse of the menus' pointer scaling.
double to_window_x(double x) { return global.w > 0 && sys::window_width() > 0 ? x * sys::window_width() / global.w : x; }
double to_window_y(double y) { return global.h > 0 && sys::window_height() > 0 ? y * sys::window_height() / global.h : y; }

Phase detect(const oController& c, const oUIState& ui) {
    if (c.pause != 0) return Phase::pause;
    if (ui.page == PAGE_LAB) return Phase::lab;
    if (ui.page == PAGE_POTS) return Phase::pots;
    if (c.rewarded != 0) return Phase::revive;
    if (c.tutorialShow != 0) return Phase::hint;
    if (c.dialog != 0 || rt::first<oDialog>()) return Phase::dialog;
    if (ui.page == PAGE_SCORES) return c.play != 0 ? Phase::scores_run : Phase::scores_after;
    if (c.play != 0 && (ui.abilitiesRoulette != 0 || ui.abilitiesRouletteF > 0)) return Phase::roulette;
    if (c.normalPlay != 0) return global.introLevel == 1 ? Phase::intro_level : Phase::normal_play;
    if (global.introLevel == 1) return Phase::intro_level;
    if (c.play == 0 && c.moveIntro == 0 && c.level == 1) return Phase::level1_start;
    if (c.play == 0 && c.warp != 0 && c.overMaxLvl != 0) return Phase::closing_hold;
    if (c.play == 0 && ui.page == PAGE_MAIN && c.warp == 0) return Phase::main_page;
    return Phase::waiting;
}

void release_hold(long long frame) {
    if (!g.holding) return;
    input::script::release(0);
    g.holding = false;
    g.busy_until = std::max(g.busy_until, frame + 1);
}

void tap_at(double gx, double gy, long long frame) {
    input::script::press(to_window_x(gx), to_window_y(gy), 0);
    g.release_at = frame + TAP_HOLD;
    g.busy_until = frame + TAP_HOLD + SETTLE;
}

void tap(Control k, const oUIState& ui, long long frame) {
    double x, y;
    Screen s = Screen::from_size(ui.ww, ui.hh);
    s.uis = ui.uis;
    s.landscape = global.SCREEN_ORIENTATION == 1;
    tap_point(k, s, x, y);
    tap_at(x, y, frame);
}

// A fast vertical swipe from the middle of the screen, or from x (up: dir < 0).
void swipe(const oUIState& ui, double dir, long long frame, double x = -1) {
    if (x < 0) x = ui.w;
    input::script::press(to_window_x(x), to_window_y(ui.h), 0);
    g.gesture = {{frame + 1, x, ui.h + dir * 0.15 * ui.hh}, {frame + 2, x, ui.h + dir * 0.3 * ui.hh}};
    g.release_at = frame + 3;
    g.busy_until = frame + 3 + SETTLE;
}

// A slow drag by (dx, dy) from (x, y) that comes to rest before the release, so a carousel
// moves one to one and settles on the item under it.
void drag(double x, double y, double dx, double dy, long long frame) {
    constexpr int STEPS = 12, REST = 4;
    input::script::press(to_window_x(x), to_window_y(y), 0);
    g.gesture.clear();
    for (int i = 1; i <= STEPS; ++i) g.gesture.push_back({frame + i, x + dx * i / STEPS, y + dy * i / STEPS});
    g.release_at = frame + STEPS + REST;
    g.busy_until = g.release_at + 2 * SETTLE;
}

// The GUI point of a monitor picture pixel, as last drawn ("" parses to none).
std::optional<std::pair<double, double>> monitor_point(double px, double py) {
    const std::string s = lab_monitor_point(px, py);
    const auto comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    return std::make_pair(std::stod(s.substr(0, comma)), std::stod(s.substr(comma + 1)));
}

// Normal play. Whatever can hurt the hero is projected onto the hero's line (where it will
// cross and between which steps it is within reach); choose_lane then scores the road's lanes.
LaneChoice steering_target(const oController& c, const oHero& hero, int& enemies_ahead) {
    rt::Runtime& r = rt::runtime();
    constexpr double AIM_AHEAD = 220;   // enemies nearer than this would be rammed, not shot
    constexpr double MARGIN = 18;
    Road road;
    road.x = hero.x;
    road.lim = std::max(c.pamp, 1.0);
    const double T = std::max(global.T, 0.1);
    road.speed = std::max(c.maxspd * (1 + std::max(0.0, c.sssmad - 0.3) * 4), 1.0) * T;
    road.gain = std::min(FOLLOW_GAIN * T, 1.0);
    road.aim = hero.x;

    double best = 1e18;
    const rt::Instance* boss = c.boss > 0 ? r.find(to_int<rt::InstanceId>(c.boss)) : nullptr;
    if (boss) road.aim = boss->x;
    std::vector<Threat> threats;
    auto threat = [&](const rt::Instance& i, double radius) {
        return approaching(i.x, i.y - hero.y, i.x - i.xprevious, i.y - i.yprevious, radius);
    };
    auto add = [&](const rt::Instance& i, double radius) {
        if (auto t = threat(i, radius)) threats.push_back(*t);
    };
    enemies_ahead = 0;
    rt::for_each<oEnemy>([&](oEnemy& e) {
        const double dy = e.y - hero.y;
        if (dy > 0 && dy < 600) ++enemies_ahead;
        if (!boss && dy > AIM_AHEAD && dy < best) { best = dy; road.aim = e.x; }
        add(e, e.R + hero.R + MARGIN);
    });
    rt::for_each<oObstacle>([&](oObstacle& o) { add(o, o.R + hero.R + MARGIN); });
    rt::for_each<oBullet>([&](oBullet& b) { if (b.my == 0) add(b, hero.R + MARGIN); });
    // A homing missile turns after the hero: stepping aside early only makes it turn. It is
    // dodged late, when it is too close to turn after the hero's jink.
    constexpr double JINK = 14;  // steps
    rt::for_each<oMissile>([&](oMissile& m) {
        if (m.my != 0) return;
        auto t = threat(m, m.R + hero.R + 2 * MARGIN);
        if (t && (!rt::cast<oHomingMissile>(&m) || t->from <= JINK)) threats.push_back(*t);
    });
    // A laser eye firing sweeps its beam straight down its own lane, after the hero slowly.
    rt::for_each<oEnemyLaser>([&](oEnemyLaser& e) {
        if (e.action != 1 || e.y < hero.y) return;
        threats.push_back({e.x, std::clamp(e.x - e.xprevious, -4.0, 4.0), 0, std::max(e.laser, 0.0) * 60, hero.R + MARGIN});
    });
    // The pyramid's beam keeps the line it was aimed along: stand clear of where it crosses.
    rt::for_each<oPyraboss>([&](oPyraboss& p) {
        const double s = std::sin(p.aim * M_PI / 180);
        if (p.zc != 1 || p.aim == -1 || p.charge >= p.c2 || s <= 0.05) return;
        const double cross = p.x + std::cos(p.aim * M_PI / 180) * (p.y - hero.y) / s;
        threats.push_back({cross, 0, std::max(0.0, (p.c1 - p.charge) * 60), (p.c2 - p.charge) * 60, hero.R + 2 * MARGIN});
    });
    // A bonus ahead is taken when its lane is clear: it becomes the aim while no boss is up.
    if (!boss) {
        double nearest = 1e18;
        rt::for_each<oBonus>([&](oBonus& b) {
            const double dy = b.y - hero.y;
            if (b.picked == 0 && dy > 0 && dy < 500 && dy < nearest) {
                nearest = dy;
                road.aim = b.x;
            }
        });
    }
    return choose_lane_ex(road, threats);
}

void steer(const oController& c, const oUIState& ui, long long frame) {
    const oHero* hero = rt::first<oHero>();
    if (!hero || c.w <= 0) return;
    // A swipe in flight, and its release frame: the release's place is where the swipe ends.
    if (!g.gesture.empty() || g.release_at >= 0 || frame <= g.swipe_released) return;
    int enemies = 0;
    const LaneChoice lane = steering_target(c, *hero, enemies);
    double tx = lane.x;
    // The inverse of the finger follow: the hero seeks (w - x) / w * 1.2 * pamp.
    double x = c.w - tx / std::max(c.pamp, 1.0) / 1.2 * c.w;
    double y = c.hh * 0.75;
    // The shield or the laser: a swipe from where the finger steers.
    Charges ch;
    ch.shield_ready = hero->shieldur > 0 && hero->shieldcharge >= 1 && hero->brainform <= 0;
    ch.laser_ready = hero->laserdmg > 0 && hero->lasercharge >= 1 && hero->brainform <= 0;
    ch.hit_in = lane.hit_in;
    ch.boss = c.boss > 0;
    ch.enemies_ahead = enemies;
    // The intro level plays its own script: its charges are not the player's.
    if (const ChargeUse use = use_charge(ch); use != ChargeUse::none && frame >= g.busy_until && global.introLevel != 1) {
        // The steering finger lifts first: a press in its release frame would not be a new touch.
        if (g.holding) {
            release_hold(frame);
            g.busy_until = frame + 2;
            return;
        }
        const double gx = sys::window_width() > 0 ? x * global.w / sys::window_width() : x;
        swipe(ui, use == ChargeUse::shield ? 1 : -1, frame, gx);
        g.swipe_released = frame + 3;
        g.busy_until = frame + 4;
        if (use == ChargeUse::shield) ++g.row.shields;
        else ++g.row.lasers;
        return;
    }
    if (phone() && !g.holding) {
        input::script::press(x, y, 0);
        g.holding = true;
    } else {
        input::script::move(x, y, 0);
    }
    (void)frame;
}

void finish(State s, const std::string& line) {
    g.state = s;
    g.stuck = line;
    if (!line.empty()) std::cout << line << std::endl;
}

// The Main page's bottom bar: button i's icon (0 POT, 2 LAB).
void tap_bar(int i, const oUIState& ui, long long frame) { tap_at(ui.w + (i - 2) * 100 * ui.uis, ui.hh - 100 * ui.uis, frame); }

// The top-left corner: back, as the page's back button.
void tap_back(const oUIState& ui, long long frame) { tap(Control::back_corner, ui, frame); }

// A golden pot that adds hit points is unlocked and not owned: golden corn is saved for it.
bool golden_pot_wanted() {
    for (const shopping::Offer& o : shopping::offers_now(true, false))
        if (o.golden && shopping::rank(o) == 0) return true;
    return false;
}

// The exchange's golden corn for missing popcorn; beyond what leaves the revives' reserve it
// is out of reach.
double exchange_price(double missing) {
    const double cost = exchange_cost(missing, exchange_rate(global.SECURE_LEVEL));
    return global.SECURE_DONAT - cost >= REVIVE_RESERVE ? cost : 1e18;
}

// The rule's next buy; exchange set when its popcorn comes from the exchange first.
std::optional<shopping::Offer> next_buy(bool pots, bool upgrades, bool* exchange = nullptr) {
    const auto offers = shopping::offers_now(pots, upgrades);
    if (exchange) *exchange = false;
    if (auto o = shopping::choose(global.SECURE_MONEY, global.SECURE_DONAT, offers)) return o;
    auto o = shopping::choose_exchange(global.SECURE_MONEY, global.SECURE_DONAT, offers, exchange_price);
    if (o && exchange) *exchange = true;
    return o;
}

// The popcorn exchange dialog over a shop: YES when the autopilot asked for it, else NO.
bool answer_exchange(const oUIState& ui, long long frame) {
    if (ui.pbm == 0 && ui.pbmf == 0) return false;
    if (ui.pbm == 1 && ui.pbmf == 1) {
        const double s = std::min(0.75 * ui.ww, 0.75 * ui.hh) / 448;
        tap_at(ui.w + (g.exchanging ? -100 : 100) * s, ui.h + 76 * s, frame);
        g.exchanging = false;
    }
    return true;
}

bool landed(const shopping::Offer& o) {
    if (o.kind == shopping::Kind::pot) return pot_owned(o.id);
    const auto u = static_cast<size_t>(o.id);
    return u < global.SECURE_UPGRADES.size() && global.SECURE_UPGRADES[u] >= o.level;
}

// A BUY tapped last time: into the report when it bought, else counted as refused.
void settle_pending() {
    if (!g.pending_buy) return;
    const shopping::Offer o = *g.pending_buy;
    g.pending_buy.reset();
    if (!landed(o)) {
        ++g.refused_buys;
        return;
    }
    g.row.bought += (g.row.bought.empty() ? "" : " ") + shopping::name(o);
    std::cout << "autopilot: bought " << shopping::name(o) << " for " << o.price << std::endl;
}

constexpr int MAX_REFUSED = 3;  // BUY taps that buy nothing before the page is left

// The Lab page: the upgrade screen, the wheel turned to the upgrade the rule picks, BUY.
void shop_lab(const oController& c, const oUIState& ui, long long frame) {
    const oBackground* b = rt::first<oBackground>();
    if (ui.pagef[PAGE_LAB] != 1 || answer_exchange(ui, frame)) return;
    if (ui.normalUi != 1 || (b && b->screenNoise > 0)) return;
    settle_pending();
    if (c.spage == 0) {  // the start screen: its left third opens the upgrades
        if (auto pt = monitor_point(85, 128)) tap_at(pt->first, pt->second, frame);
        return;
    }
    bool exchange = false;
    const std::optional<shopping::Offer> o = c.spage == 1 ? next_buy(false, true, &exchange) : std::nullopt;
    if (!o || g.refused_buys >= MAX_REFUSED) {
        tap_back(ui, frame);
        return;
    }
    if (ui.upgradesfc < 1) return;
    const double t = std::min(0.3 * std::max(ui.ww, ui.hh), 0.5 * std::min(ui.ww, ui.hh)), pitch = 0.7 * t;
    if (std::round(ui.upgraderoll) != o->id) {
        const double dy = std::clamp(-(o->id - ui.upgraderoll) * pitch, -1.8 * t, 1.8 * t);
        drag(ui.ww - t / 2, dy < 0 ? ui.hh - 0.05 * t : ui.hh - 1.95 * t, 0, dy, frame);
        return;
    }
    if (std::fabs(ui.upgraderoll - o->id) > 0.05) return;  // still settling
    // BUY on the monitor: the button's middle in picture pixels.
    const double px = (LAB_BUY_X + LAB_BUTTON_W / 2 + LAB_HALF_W) * 256 / LAB_HALF_W;
    const double py = (LAB_BUY_Y + LAB_BUTTON_H / 2 + LAB_HALF_H) * 128 / LAB_HALF_H;
    if (auto pt = monitor_point(px, py)) {
        tap_at(pt->first, pt->second, frame);
        g.pending_buy = o;
        g.exchanging = exchange;
    }
}

// The Pots page: the carousel turned to the pot the rule picks, BUY.
void shop_pots(const oUIState& ui, long long frame) {
    if (ui.pagef[PAGE_POTS] != 1 || answer_exchange(ui, frame) || ui.normalUi != 1) return;
    settle_pending();
    bool exchange = false;
    const std::optional<shopping::Offer> o = next_buy(true, false, &exchange);
    const auto at = o ? std::find(ui.potsList.begin(), ui.potsList.end(), o->id) : ui.potsList.end();
    if (!o || at == ui.potsList.end() || ui.ssd <= 0 || g.refused_buys >= MAX_REFUSED) {
        tap_back(ui, frame);
        return;
    }
    const double k = static_cast<double>(at - ui.potsList.begin());
    if (std::round(ui.skinroll) != k) {
        const double dx = std::clamp(-(k - ui.skinroll) / ui.ssd, -0.8 * ui.ww, 0.8 * ui.ww);
        drag(dx < 0 ? 0.9 * ui.ww : 0.1 * ui.ww, 0.87 * ui.hh, dx, 0, frame);
        return;
    }
    if (std::fabs(ui.skinroll - k) > 0.05) return;
    tap_at(ui.w, 0.5 * ui.hh, frame);
    g.pending_buy = o;
    g.exchanging = exchange;
}

void act(Phase p, oController& c, const oUIState& ui, long long frame) {
    if (p == Phase::normal_play || p == Phase::intro_level) {
        if (c.normalPlay != 0) steer(c, ui, frame);
        return;
    }
    release_hold(frame);
    if (frame < g.busy_until) return;
    switch (p) {
    case Phase::level1_start: tap_at(ui.w, ui.h, frame); break;
    case Phase::main_page:
        if (ui.pagef[PAGE_MAIN] != 1 || ui.normalUi != 1) break;
        settle_pending();
        g.refused_buys = 0;
        // Survival first: a pot that adds hit points, then the lab; then play.
        if (!g.shopped_pots && ui.blockNotLab == 0 && next_buy(true, false)) {
            g.shopped_pots = true;
            tap_bar(0, ui, frame);
        } else if (!g.shopped_lab && next_buy(false, true)) {
            g.shopped_lab = true;
            tap(Control::lab_button, ui, frame);
        } else {
            tap(Control::play_area, ui, frame);
        }
        break;
    case Phase::lab: shop_lab(c, ui, frame); break;
    case Phase::pots: shop_pots(ui, frame); break;
    case Phase::dialog:
        if (const oDialog* d = rt::first<oDialog>(); d && d->wait == 1 && d->black == 1 && d->printed >= d->txtl)
            tap(Control::dialog_tap, ui, frame);
        break;
    case Phase::hint:
        // The swipes count at once; a tap only once the veil is up; the upgrade hint waits
        // for the Lab page.
        if (c.tutorialId == 2) swipe(ui, 1, frame);
        else if (c.tutorialId == 3) swipe(ui, -1, frame);
        else if (c.tutorialId == 8) {
            if (ui.page == PAGE_MAIN && ui.pagef[PAGE_MAIN] == 1 && ui.normalUi == 1) tap(Control::lab_button, ui, frame);
        } else if (ui.tutorialBlack > 0.99) tap(Control::dialog_tap, ui, frame);
        break;
    case Phase::roulette:
        // From level 6 the spin is offered: the video first (when the advert kit has none,
        // nothing happens), 10 golden corn once the level was lost, else no bonuses.
        if (ui.abilitiesRoulette == 2 && ui.abilitiesRouletteScale[2] >= 1) {
            tap(Control::roulette_cool, ui, frame);
        } else if (c.level >= 6 && ui.abilitiesRoulette == 1 && ui.abilitiesRouletteF == 1) {
            if (!g.roulette_video) {
                g.roulette_video = true;
                tap(Control::roulette_video, ui, frame);
                g.busy_until += 2 * SETTLE;
            } else if (!g.roulette_bought && g.losses[to_int(c.level)] > 0 && !golden_pot_wanted() &&
                       global.SECURE_DONAT >= ROULETTE_PRICE + REVIVE_RESERVE) {
                g.roulette_bought = true;
                tap(Control::roulette_buy, ui, frame);
            } else {
                tap(Control::roulette_none, ui, frame);
            }
        }
        break;
    case Phase::revive: {
        // A life for golden corn while the balance pays its price (2, 4, 8 ... in one run).
        // While golden corn is saved for a pot, only the run's first two lives are bought.
        const double price = std::pow(2, c.cornContinue + 1);
        const bool allowed = !golden_pot_wanted() || price <= SAVING_REVIVE_PRICE;
        if (!g.revive_tried && allowed && ui.normalUi == 1 && global.SECURE_DONAT >= price) {
            g.revive_tried = true;
            tap(c.rewardedProposed == 0 ? Control::revive_buy : Control::revive_buy_video_used, ui, frame);
            std::cout << "autopilot: level " << to_int(g.level) << " revived for " << price
                      << " golden corn at frame " << frame << std::endl;
            break;
        }
        tap(c.rewardedProposed == 0 ? Control::revive_no : Control::revive_no_video_used, ui, frame);
        int lost = ++g.losses[to_int(g.level)];
        std::cout << "autopilot: level " << to_int(g.level) << " lost at frame " << frame << ", attempt "
                  << lost << (c.boss > 0 ? ", at the boss" : ", before the boss") << std::endl;
        ++g.row.attempts;
        g.shopped_pots = g.shopped_lab = false;
        if (lost >= g.attempts) {
            g.pending_stuck = "autopilot: stuck at level " + std::to_string(to_int(g.level)) +
                              " in revive offer after " + std::to_string(lost) + " losses";
            g.stop_at = frame + TAP_HOLD + 1;
        }
        break;
    }
    case Phase::scores_run:
        if (ui.pagef[PAGE_SCORES] != 1) break;
        settle_pending();
        g.refused_buys = 0;
        if (!g.shopped_scores && next_buy(false, true)) {  // UPGRADES: the lab, then back here
            g.shopped_scores = true;
            tap_at(ui.w, ui.h + 310 * ui.uis, frame);
        } else {
            tap(Control::scores_continue, ui, frame);
        }
        break;
    case Phase::scores_after:
        if (ui.pagef[PAGE_SCORES] == 1) tap(Control::scores_exit, ui, frame);
        break;
    case Phase::pause: tap(Control::pause_continue, ui, frame); break;
    case Phase::closing_hold: tap_at(ui.w, ui.h, frame); break;  // "TO BE CONTINUED": a tap goes on
    default: break;
    }
}

// The report's running row: popcorn picked up, and hit points at the start and lost in play.
void watch_row(Phase p, long long frame) {
    if (g.row_frame < 0) {
        g.row_frame = frame;
        g.row_time = global.totalTime;
    }
    // Popcorn earned: picked up in play and paid on the Scores page (not the intro's, nor a load's).
    const bool earning = p == Phase::normal_play || p == Phase::scores_run || p == Phase::scores_after;
    if (earning && g.last_money >= 0 && global.SECURE_MONEY > g.last_money)
        g.row.earned += global.SECURE_MONEY - g.last_money;
    // Spent: what the balances lose on the shop pages and at the roulette, where the
    // autopilot's taps buy.
    // (A tap's purchase can land as its page or offer closes: the frame's phase or the last.)
    auto buys_here = [](Phase q) { return q == Phase::lab || q == Phase::pots || q == Phase::roulette || q == Phase::revive; };
    const bool shopping = buys_here(p) || buys_here(g.phase);
    if (shopping && g.last_money > global.SECURE_MONEY) {
        g.row.spent += g.last_money - global.SECURE_MONEY;
        g.total_spent += g.last_money - global.SECURE_MONEY;
    }
    if (shopping && g.last_corn > global.SECURE_DONAT) {
        g.row.spent_corn += g.last_corn - global.SECURE_DONAT;
        g.total_spent_corn += g.last_corn - global.SECURE_DONAT;
    }
    g.last_money = global.SECURE_MONEY;
    g.last_corn = global.SECURE_DONAT;
    const oHero* hero = rt::first<oHero>();
    if (p != Phase::normal_play || !hero) {
        g.last_hp = -1;
        return;
    }
    if (g.row.hp_start < 0) g.row.hp_start = hero->hp;
    if (g.last_hp >= 0 && hero->hp < g.last_hp) g.row.hp_lost += g.last_hp - hero->hp;
    g.last_hp = hero->hp;
}

void write_row(int level, long long frame) {
    Pilot::Row& r = g.row;
    r.frames = frame - 1 - g.row_frame;
    r.seconds = global.totalTime - g.row_time;
    r.attempts = g.losses[level] + 1;
    if (!g_report_path.empty()) {
        std::ofstream f(g_report_path, std::ios::app);
        f << level << ',' << global.world << ',' << r.attempts << ',' << r.frames << ',' << r.seconds << ','
          << r.earned << ',' << r.spent << ',' << r.spent_corn << ",\"" << r.bought << "\"," << std::max(r.hp_start, 0.0)
          << ',' << r.hp_lost << ',' << r.shields << ',' << r.lasers << ',' << global.SECURE_MONEY << ','
          << global.SECURE_DONAT << '\n';
    }
    r = Pilot::Row{};
    g.row_frame = frame - 1;
    g.row_time = global.totalTime;
}

}  // namespace

nlohmann::json offers_json() {
    nlohmann::json out = nlohmann::json::array();
    for (const shopping::Offer& o : shopping::offers_now(true, true))
        out.push_back({{"name", shopping::name(o)}, {"price", o.price}, {"golden", o.golden}, {"hp", o.hp}});
    return out;
}

Spent spent() { return {g.total_spent, g.total_spent_corn}; }

const char* report_header() {
    return "level,world,attempts,frames,game_seconds,popcorn_earned,popcorn_spent,golden_corn_spent,bought,"
           "hp_start,hp_lost,shields,lasers,popcorn_balance,golden_corn_balance";
}

void set_report(const std::string& path) {
    g_report_path = path;
    if (path.empty()) return;
    std::ofstream f(path, std::ios::trunc);
    f << report_header() << '\n';
}

void start(double target, double attempts) {
    reset();
    g.state = State::running;
    g.target = target;
    g.attempts = attempts > 0 ? attempts : 5;
}

void before_frame(long long frame) {
    if (g.state != State::running) return;
    // A tap or swipe in flight goes on whatever the phase.
    for (auto it = g.gesture.begin(); it != g.gesture.end();) {
        if (it->frame > frame) break;
        input::script::move(to_window_x(it->x), to_window_y(it->y), 0);
        it = g.gesture.erase(it);
    }
    if (g.release_at >= 0 && frame >= g.release_at) {
        input::script::release(0);
        g.release_at = -1;
    }
    if (!g.pending_stuck.empty()) {
        if (frame >= g.stop_at) finish(State::stuck, g.pending_stuck);
        return;
    }
    oController* c = rt::first<oController>();
    const oUIState* ui = rt::first<oUIState>();
    if (!c || !ui) return;

    Phase p = detect(*c, *ui);
    watch_row(p, frame);
    if (p == Phase::normal_play) g.level = c->level;
    if (p == Phase::roulette || p == Phase::dialog) g.level = c->level;
    if (p != Phase::roulette) g.roulette_video = g.roulette_bought = false;
    if (p != Phase::revive) g.revive_tried = false;
    // A level won: the Scores page opens while the run goes on.
    const bool won = ui->page == PAGE_SCORES && g.prev_page != PAGE_SCORES && g.prev_page != PAGE_LAB && c->play != 0;
    if (won) {
        int lvl = to_int(g.level);
        // The page opened in the last frame's step.
        std::cout << "autopilot: level " << lvl << " won at frame " << frame - 1 << ", attempts " << g.losses[lvl] + 1
                  << std::endl;
        if (lvl >= 40) g.game_won = true;
        write_row(lvl, frame);
        g.shopped_scores = false;
    }
    g.prev_page = ui->page;
    if (g_observer) g_observer(frame, won);
    double key = c->spawnpoints + 1e6 * c->bosstime + 1e7 * (c->boss > 0) + 1e8 * c->endOfLevel;
    const bool playing = p == Phase::normal_play || p == Phase::intro_level;
    if (p != g.phase || (playing && key != g.progress_key)) {
        g.phase = p;
        g.phase_since = frame;
        g.progress_key = key;
    }
    // Done once the level is reached (the game's win, past its closing hold, for 41).
    const bool reached = g.target > 40 ? g.game_won && p == Phase::main_page : global.SECURE_LEVEL >= g.target;
    if (reached && (p == Phase::main_page || p == Phase::scores_run || p == Phase::scores_after)) {
        release_hold(frame);
        finish(State::done, "");
        return;
    }
    if (frame - g.phase_since >= STUCK_FRAMES) {
        release_hold(frame);
        finish(State::stuck, "autopilot: stuck at level " + std::to_string(to_int(c->level)) + " in " +
                                 phase_name(p) + " since frame " + std::to_string(g.phase_since));
        return;
    }
    act(p, *c, *ui, frame);
}

State state() { return g.state; }

const std::string& stuck_line() { return g.stuck; }

nlohmann::json dump() {
    if (g.state == State::off) return nullptr;
    static const char* STATES[] = {"off", "running", "done", "stuck"};
    int lvl = to_int(g.level);
    return {{"state", STATES[static_cast<int>(g.state)]},
            {"phase", phase_name(g.phase)},
            {"level", g.level},
            {"attempts", g.losses.count(lvl) ? g.losses.at(lvl) : 0},
            {"target", g.target},
            {"offers", offers_json()}};
}

void reset() {
    g = Pilot{};
    g_report_path.clear();
}

void set_observer(Observer observer) { g_observer = std::move(observer); }

void register_script() {
    // TARGET a saved level of 1 to 40, or 41 for the game's win at level 40; ATTEMPTS losses
    // per level (5 unless given).
    // "report FILE" after them writes the report's CSV to FILE.
    rt::registry().add_script("autopilot",
                              {rt::whole_arg(1, 41), rt::whole_arg(1, 1e6).optional(rt::Value(5.0)),
                               rt::text_arg().optional(rt::Value(std::string())),
                               rt::text_arg().optional(rt::Value(std::string()))},
                              [](const std::vector<rt::Value>& args) -> rt::Value {
        const std::string word = rt::value_text(args[2]), file = rt::value_text(args[3]);
        if (!word.empty() && (word != "report" || file.empty())) return rt::Value(std::string("error: report FILE"));
        start(rt::value_number(args[0]), rt::value_number(args[1]));
        set_report(file);
        return rt::Value(1.0);
    });
}

}  // namespace scenario::autopilot
