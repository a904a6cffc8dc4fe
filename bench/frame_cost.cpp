// The cost of a frame against what this machine can draw at all. One fixed busy scene, built
// with the runner's calls (a level-12 road with a dozen enemies kept alive, bullets of both
// sides, popcorn and a boss), 1080 x 1920, drawn at quality 3, at quality 0 and on the null
// backend, each run in its own temporary data folder. In the same process and minute it
// measures its floor: the application surface cleared, the screen cleared, one full-screen
// textured quad, a swap. It prints, per run:
//   title_ms / busy_ms  a frame of the title intro and of the busy road (logic, drawing, the
//                       swap, and a finish so that the GPU's (llvmpipe's) work is counted)
//   floor_ms            the floor
//   x floor             frame / floor
//   x passes            frame / (the frame's full-screen passes x floor)
//   cpu_ms              the game's own time per frame (logic and draw code, null backend)
//   draw_calls          GPU draws of a busy frame
//
//   bench_frame_cost [--per-pass] [--frames N] [--only q3|q0|null] [--shots DIR] [--plain]
//
// --per-pass times every stretch of drawing between two marks of the drawing code (each
// ended by a finish) and prints the table. --shots saves the title frame and the first
// measured busy frame of each GL run as DIR/NAME_title.png and DIR/NAME_busy.png (the runs
// are deterministic, so two builds' pictures can be compared pixel by pixel). --plain draws
// the way the game drew before its fill was trimmed: the floor without its lean drawing (every
// blob with the general shader, no draw left out) and the fixed-function look with its one
// general program.

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/startup.hpp"
#include "game.hpp"
#include "gameplay/oController.hpp"
#include "render/backdrop.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "scenario/actor_calls.hpp"
#include "scenario/platform_glue.hpp"
#include "scenario/runner.hpp"
#include "scenario/script.hpp"

#include <glad/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Full-screen passes of a frame of play. Quality 3: the frame itself (sky and floor), the
// light target added into the shadow target (768 x 2048, about a screen's worth), the
// multiply and the add of the floor, and the frame drawn to the screen. Below it: the frame
// and its drawing to the screen. The title intro adds its two full-screen covers.
constexpr int PASSES_Q3 = 5, PASSES_Q0 = 2, TITLE_COVERS = 2;

// The scene, as frames of runner calls. The title intro runs untouched until TITLE_END; then
// the story, the menu and the roulette are skipped and the road is filled at FILL.
constexpr long long TITLE_FROM = 20, TITLE_END = 50, FILL = 150;
const std::vector<std::pair<long long, std::string>> SCENE = {
    {1, "set introLevel 0"},
    {TITLE_END, "inst_set oController intro 0"},
    {TITLE_END, "inst_set oUI page 0"},
    {TITLE_END, "inst_set oController dialogsFinished 12"},
    {TITLE_END, "inst_set oController moveIntro 1"},
    {TITLE_END + 10, "play_button"},
    {TITLE_END + 20, "inst_set oHero shield 100000"},
    {TITLE_END + 40, "inst_set oUI abilitiesRoulette 0"},
    {TITLE_END + 40, "inst_set oUI abilitiesRouletteF 0"},
    {FILL - 1, "inst_set oUI leveltitlef 0"},  // the level's caption: gone
};

// What the road holds while it is measured; topped up before each frame (untimed).
const char* const ENEMY_KINDS[] = {"oEnemy",      "oEnemyTank",          "oEnemyFast",  "oEnemyShooter",
                                   "oEnemyMelee", "oEnemyAutonomousEye", "oEnemyLaser", "oEnemyRapid"};
constexpr int ENEMIES = 12, BULLETS = 40, POPCORN = 12;

std::string loadout_level_12() {
    std::ifstream f(std::string(BRV_SOURCE_DIR) + "/tests/scenarios/loadout.json");
    std::stringstream ss;
    ss << f.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["introLevel"] = 0;
    j["level"] = 12;
    j["autoQuality"] = 0;  // the graphics level stays the one measured
    for (int i = 0; i <= 10; ++i) j["tutorialViewed" + std::to_string(i)] = 1;  // no hints over the road
    return j.dump();
}

// One runner call; its answer, or "" with a line on standard error when it was refused.
std::string call(const std::string& text, bool quiet = false) {
    std::string error;
    auto ev = scenario::parse_call(text, error);
    if (!ev) {
        std::fprintf(stderr, "frame_cost: %s: %s\n", text.c_str(), error.c_str());
        return "";
    }
    if (ev->name == "set" && ev->args.size() == 2) {  // the runner's own "set"
        if (!scenario::set_value(rt::value_text(ev->args[0]), rt::value_number(ev->args[1]), error))
            std::fprintf(stderr, "frame_cost: %s: %s\n", text.c_str(), error.c_str());
        return "1";
    }
    scenario::check_call(*ev);
    bool ok = false;
    std::string line = scenario::run_call(*ev, ok);
    if (!ok || line.find("\"error: ") != std::string::npos) {
        if (!quiet) std::fprintf(stderr, "frame_cost: %s\n", line.c_str());
        return "";
    }
    auto eq = line.rfind(" = ");
    return eq == std::string::npos ? line : line.substr(eq + 3);
}

int count_of(const char* kind) {
    int k = rt::runtime().kind_by_name(kind);
    return k < 0 ? 0 : rt::runtime().count(k);
}

// The calls that keep the road busy this frame (deterministic: places cycle through tables).
std::vector<std::string> top_up_calls(long long frame) {
    std::vector<std::string> out;
    static const int xs[] = {-180, -120, -60, 0, 60, 120, 180, -150, 150, -30, 30, 90};
    int n = 0;
    for (int alive = count_of("oEnemy"); alive < ENEMIES; ++alive, ++n) {
        int i = static_cast<int>((frame + n) % 12);
        char buf[160];
        std::snprintf(buf, sizeof buf, "spawn %s %d %d", ENEMY_KINDS[i % 8], xs[i], 700 + 70 * i);
        out.push_back(buf);
    }
    for (int b = count_of("oBullet"); b < BULLETS; ++b, ++n) {
        int i = static_cast<int>((frame + n) % 12);
        char buf[160];
        std::snprintf(buf, sizeof buf, "spawn oBullet %d %d", xs[i], b % 2 ? 300 + 40 * i : 1400 - 40 * i);
        out.push_back(buf);
    }
    if (count_of("oPopcorn") < POPCORN) out.push_back("create_popcorn 6 " + std::to_string(xs[frame % 12]) + " 900 40");
    if (count_of("oBoss") == 0) out.push_back("spawn oPyraboss 0 1500");
    return out;
}

void top_up(long long frame) {
    for (const std::string& c : top_up_calls(frame)) {
        std::string id = call(c);
        if (c.rfind("spawn oBullet", 0) == 0 && !id.empty()) {
            int k = static_cast<int>(std::stod(id));
            bool mine = k % 2 == 0;
            call("inst_set " + id + " my " + (mine ? "1" : "0"));
            call("inst_set " + id + " vsped " + (mine ? "20" : "-10"));
            call("inst_set " + id + " damage 0", true);
            call("inst_set " + id + " fullDamage 0", true);
        } else if (c.rfind("spawn o", 0) == 0 && !id.empty()) {
            call("inst_set " + id + " hp 1000000000", true);
            call("inst_set " + id + " hpp 1000000000", true);
        }
    }
    call("inst_set oController spawnpause 1000000000", true);
}

// --- per-pass timing ---------------------------------------------------------------------

struct PassClock {
    bool on = false;
    std::string current;
    Clock::time_point since;
    std::map<std::string, double> total, fragments;
    std::vector<std::string> order;
    GLuint query = 0;  // counts the fragments of the stretch being timed
    bool counting = false;
    void mark(const char* name) {
        if (!on) return;
        gfx::flush();
        if (counting) glEndQuery(GL_SAMPLES_PASSED);
        gfx::finish();
        auto now = Clock::now();
        if (!current.empty()) {
            if (!total.count(current)) order.push_back(current);
            total[current] += ms(now - since);
            GLuint64 n = 0;
            if (counting) glGetQueryObjectui64v(query, GL_QUERY_RESULT, &n);
            fragments[current] += static_cast<double>(n);
        }
        current = name ? name : "";
        counting = !current.empty();
        if (counting) {
            if (!query) glGenQueries(1, &query);
            glBeginQuery(GL_SAMPLES_PASSED, query);
        }
        since = Clock::now();
    }
};
PassClock g_passes;
bool g_per_pass = false;
std::string g_shots;
bool g_plain = false;

struct Frame {
    double logic = 0, draw = 0;
};

// One frame as the application runs it.
Frame timed_frame(bool gl, const std::string& shot = "") {
    rt::Runtime& r = rt::runtime();
    Frame f;
    auto t0 = Clock::now();
    input::begin_frame();
    r.deliver_async();
    r.run_logic_phases();
    auto t1 = Clock::now();
    auto logic_end = t1;
    g_passes.mark("begin frame");
    gfx::begin_frame();
    r.run_draw_phases([] {
        gfx::mark_pass("gui");
        gfx::begin_gui();
    });
    gfx::end_frame();
    r.end_frame();
    input::end_frame();
    audio::update(1.0 / 60);
    if (gl && !shot.empty() && !g_shots.empty()) {  // untimed
        auto s0 = Clock::now();
        gfx::save_frame_png(g_shots + "/" + shot + ".png");
        t1 += Clock::now() - s0;
    }
    g_passes.mark("present");
    scenario::glue::present();
    if (gl) gfx::finish();
    g_passes.mark(nullptr);
    auto t2 = Clock::now();
    f.logic = ms(logic_end - t0);
    f.draw = ms(t2 - t1);
    return f;
}

// The floor: what one bare frame of this size costs here and now.
double floor_ms(int frames) {
    gfx::set_application_surface_draw(true);
    gfx::set_background_colour(0x404040);
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        gfx::begin_frame();  // the application surface cleared
        gfx::begin_gui();    // the screen cleared, the surface drawn over it
        gfx::end_frame();
        scenario::glue::present();
        gfx::finish();
    }
    double t = ms(Clock::now() - t0) / frames;
    gfx::set_application_surface_draw(false);
    return t;
}

struct Result {
    std::string name;
    double title = 0, busy = 0, floor = 0, cpu = 0, calls = 0, enemies = 0, bullets = 0, popcorn = 0, boss = 0, play = 0,
           seconds = 0;
    int passes = 0;
    bool ok = false;
    std::map<std::string, double> per_pass, fragments;
    std::vector<std::string> order;
};

Result run(const std::string& name, bool gl, double quality, int measured) {
    Result res;
    res.name = name;
    auto start = Clock::now();
    scenario::Options opt;  // no data folder: the glue makes a fresh one and removes it after
    opt.gl = gl;
    opt.seed = 7;
    opt.time = "2026-06-01 12:00:00";
    std::string error;
    game::setup();
    scenario::register_actor_calls(rt::registry());
    if (!scenario::glue::start_platform(opt, error)) {
        std::fprintf(stderr, "frame_cost: %s: %s\n", name.c_str(), error.c_str());
        scenario::glue::stop_platform();
        return res;
    }
    gfx::set_pass_observer([](const char* n) { g_passes.mark(n); });  // the drawing layer is up now
    gfx::set_state_programs(!g_plain);
    encode(loadout_level_12(), SAVE_FILE);
    scenario::glue::start_game();
    const int floor_frames = gl ? 30 : 0;
    double floor_before = gl ? floor_ms(floor_frames) : 0;
    double title = 0;
    int title_frames = 0;
    long long frame = 1;
    for (; frame < FILL; ++frame) {
        if (frame == 2) set_quality(quality);
        for (const auto& [f, c] : SCENE)
            if (f == frame) call(c);
        Frame t = timed_frame(gl, frame == TITLE_END - 1 ? name + "_title" : "");
        if (frame >= TITLE_FROM && frame < TITLE_END) {
            title += t.logic + t.draw;
            ++title_frames;
        }
    }
    for (int i = 0; i < 30; ++i, ++frame) {  // the road fills and settles
        top_up(frame);
        timed_frame(gl);
    }
    g_passes = {};
    g_passes.on = gl && g_per_pass;
    double busy = 0, cpu = 0, calls = 0, enemies = 0, bullets = 0, popcorn = 0, boss = 0, play = 0;
    for (int i = 0; i < measured; ++i, ++frame) {
        top_up(frame);
        enemies += count_of("oEnemy");
        popcorn += count_of("oPopcorn");
        boss += count_of("oBoss");
        if (const oController* c = rt::first<oController>()) play += c->normalPlay != 0;
        bullets += count_of("oBullet");
        Frame t = timed_frame(gl, i == 0 ? name + "_busy" : "");
        busy += t.logic + t.draw;
        cpu += t.logic + t.draw;
        calls += gfx::frame_stats().draw_calls;
    }
    g_passes.mark(nullptr);
    g_passes.on = false;
    double floor_after = gl ? floor_ms(floor_frames) : 0;
    scenario::glue::stop_platform();
    res.title = title / std::max(title_frames, 1);
    res.busy = busy / measured;
    res.cpu = cpu / measured;
    res.calls = calls / measured;
    res.enemies = enemies / measured;
    res.bullets = bullets / measured;
    res.popcorn = popcorn / measured;
    res.boss = boss / measured;
    res.play = play / measured;
    res.floor = (floor_before + floor_after) / 2;
    res.passes = quality >= 3 ? PASSES_Q3 : PASSES_Q0;
    res.seconds = ms(Clock::now() - start) / 1000;
    res.ok = true;
    return res;
}

}  // namespace

int main(int argc, char** argv) {
    bool per_pass = false;
    int measured = 60;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--per-pass") per_pass = g_per_pass = true;
        else if (a == "--shots" && i + 1 < argc) g_shots = argv[++i];
        else if (a == "--plain") {
            g_plain = true;
            floor_lean_drawing(false);
        }
        else if (a == "--frames" && i + 1 < argc) measured = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_frame_cost [--per-pass] [--frames N] [--only q3|q0|null] [--shots DIR] [--plain]\n");
            return 2;
        }
    }
    struct Plan {
        const char* name;
        bool gl;
        double quality;
    };
    const Plan plans[] = {{"q3", true, 3}, {"q0", true, 0}, {"null", false, 3}};
    std::vector<Result> results;
    for (const Plan& p : plans) {
        if (!only.empty() && only != p.name) continue;
        Result r = run(p.name, p.gl, p.quality, measured);
        r.per_pass = g_passes.total;
        r.fragments = g_passes.fragments;
        r.order = g_passes.order;
        results.push_back(r);
        std::fflush(stdout);
    }
    std::printf("%-5s %9s %9s %9s %8s %8s %8s %8s %8s %7s %7s %6s\n", "run", "busy_ms", "title_ms", "floor_ms",
                "busy/fl", "busy/pf", "title/pf", "cpu_ms", "calls", "enemy", "bullet", "secs");
    for (const Result& r : results) {
        if (!r.ok) {
            std::printf("%-5s failed\n", r.name.c_str());
            continue;
        }
        if (r.floor > 0) {
            double pf = r.passes * r.floor, tpf = (r.passes + TITLE_COVERS) * r.floor;
            std::printf("%-5s %9.2f %9.2f %9.2f %8.2f %8.2f %8.2f %8s %8.1f %7.1f %7.1f %6.1f\n", r.name.c_str(), r.busy,
                        r.title, r.floor, r.busy / r.floor, r.busy / pf, r.title / tpf, "-", r.calls, r.enemies,
                        r.bullets, r.seconds);
        } else {
            std::printf("%-5s %9s %9s %9s %8s %8s %8s %8.3f %8.1f %7.1f %7.1f %6.1f\n", r.name.c_str(), "-", "-", "-", "-",
                        "-", "-", r.cpu, r.calls, r.enemies, r.bullets, r.seconds);
        }
    }
    std::printf("\nscene (means over the measured frames):\n");
    for (const Result& r : results)
        std::printf("  %-5s enemies %.1f, bullets %.1f, popcorn %.1f, bosses %.1f, in normal play %.0f %%\n", r.name.c_str(),
                    r.enemies, r.bullets, r.popcorn, r.boss, 100 * r.play);
    std::printf("passes: q3 %d, q0 %d (title: + %d covers); cpu budget share (null) = cpu_ms / 16.7\n", PASSES_Q3,
                PASSES_Q0, TITLE_COVERS);
    for (const Result& r : results) {
        if (r.per_pass.empty()) continue;
        double sum = 0;
        for (auto& [n, t] : r.per_pass) sum += t;
        std::printf("\nper pass, %s (ms a frame, share of the timed frame, fragments a frame in screens of 1080 x 1920):\n",
                    r.name.c_str());
        for (const std::string& n : r.order) {
            double frags = r.fragments.count(n) ? r.fragments.at(n) : 0;
            std::printf("  %-24s %8.2f %6.1f %% %7.2f\n", n.c_str(), r.per_pass.at(n) / measured, 100 * r.per_pass.at(n) / sum,
                        frags / measured / (1080.0 * 1920.0));
        }
    }
    return 0;
}
