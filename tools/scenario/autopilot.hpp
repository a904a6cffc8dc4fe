#pragma once
// The autopilot: plays the game through scripted input only, the way a player would, until
// the saved level reaches a target. Each frame it reads the phase in front of it from the
// game's own fields and answers it with a tap inside the control's touch rectangle, a
// gesture, or steering. It never writes game state.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace scenario::autopilot {

// A touch rectangle in GUI pixels.
struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The GUI's size and unit, as the menu object takes them from the screen.
struct Screen {
    double ww = 0, hh = 0, uis = 0;
    bool landscape = false;
    static Screen from_size(double ww, double hh);  // the menu object's own unit rule
};

// The controls the autopilot taps, each at rest (its page or panel fully open, no press
// animation running).
enum class Control {
    play_area,        // Main page: tap to play
    roulette_cool,    // roulette, levels 1 to 5: "Cool!"
    roulette_none,    // roulette, level 6 on: "Play without bonuses"
    roulette_buy,     // roulette, level 6 on: a spin for golden corn
    roulette_video,   // roulette, level 6 on: a spin for a video
    revive_no,        // revive offer: No (video revive still offered)
    revive_no_video_used,  // revive offer: No once the video revive was used
    revive_buy,       // revive offer: a life for golden corn (video revive still offered)
    revive_buy_video_used,  // revive offer: a life for golden corn once the video revive was used
    scores_continue,  // Scores page: Continue (in a run) or Replay
    scores_exit,      // Scores page after a run: Exit
    pause_continue,   // pause overlay: Continue
    dialog_tap,       // dialog: a tap anywhere but on SKIP
    lab_button,       // Main page's bottom bar: LAB (the upgrade hint waits for the Lab page)
    back_corner,      // any page with a back button: the top-left corner
};

Rect control_rect(Control k, const Screen& s);
// Where the autopilot taps: the middle of the rectangle.
void tap_point(Control k, const Screen& s, double& x, double& y);

// Steering in normal play. Units are the road's: x across it (the hero's line at the
// hero's y), time in steps.
struct Threat {
    double x, vx;      // where it is across the road, and its sideways motion per step
    double from, to;   // the steps between which it is within reach of the hero's line
    double reach;      // how near it hurts (its radius, the hero's and a margin)
};
struct Road {
    double x = 0;      // the hero now
    double lim = 200;  // the half-width the hero can reach
    double speed = 10; // the hero's top sideways speed, units a step
    double gain = 0.2; // the share of the gap to its lane the finger follow closes a step
    double aim = 0;    // what the hero wants in front of it (an enemy well ahead, the boss)
};
constexpr double LOOK_AHEAD = 90;  // steps
constexpr int LANES = 20;          // lanes on each side of the middle
// A thing dy ahead of the hero's line (moving vx, vy a step): the threat it is, or none when
// it is gone by, moving away or too far to matter.
std::optional<Threat> approaching(double x, double dy, double vx, double vy, double reach);
// The lane to head for: clear of every threat on the way there, then nearest the aim.
double choose_lane(const Road& road, const std::vector<Threat>& threats);
// The lane chosen and how soon a threat still reaches it there (steps; LOOK_AHEAD + 1 when
// none does): a hit that steering cannot avoid.
struct LaneChoice {
    double x = 0;
    double hit_in = LOOK_AHEAD + 1;
};
LaneChoice choose_lane_ex(const Road& road, const std::vector<Threat>& threats);

// The charges in a run. The shield goes up when it is charged and a hit comes within
// SHIELD_STEPS that the chosen lane does not avoid; the laser fires when it is charged and
// a boss is on the road or LASER_CROWD enemies are ahead.
constexpr double SHIELD_STEPS = 12;
constexpr int LASER_CROWD = 6;
struct Charges {
    bool shield_ready = false, laser_ready = false;
    double hit_in = LOOK_AHEAD + 1;
    bool boss = false;
    int enemies_ahead = 0;
};
enum class ChargeUse { none, shield, laser };
ChargeUse use_charge(const Charges& c);

enum class State { off, running, done, stuck };

// Starts playing until the saved level reaches target (41: until level 40 is won and its
// closing hold has led to the menu), losing at most attempts runs per level. Called by the runner script "autopilot TARGET [ATTEMPTS]".
void start(double target, double attempts);
// Before each frame's step: reads the phase and feeds this frame's input.
void before_frame(long long frame);
State state();
// The line printed when the run got stuck (empty otherwise).
const std::string& stuck_line();
// Phase, level and attempts for the state dump; null while the autopilot is off.
nlohmann::json dump();
// Back to off (a fresh run of the runner).
void reset();
// A watcher of a whole game (the play tests): called before each frame's step with the
// frame and whether the Scores page opened after a win in the frame before.
using Observer = std::function<void(long long frame, bool won)>;
void set_observer(Observer observer);
// The report: one CSV row per level won, written to this file as the wins come (empty: none).
void set_report(const std::string& path);
// Popcorn and golden corn spent on the shop pages and at the roulette since the start.
struct Spent {
    double popcorn = 0, golden_corn = 0;
};
Spent spent();
// The report's header line.
const char* report_header();
// Registers the runner script "autopilot TARGET [ATTEMPTS] [report FILE]".
void register_script();

}  // namespace scenario::autopilot
