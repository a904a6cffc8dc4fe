#include "platform/app/app.hpp"

#include "platform/app/dialog_overlay.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_source.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/kits.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/os.hpp"

#include <SDL.h>

#include <algorithm>

namespace app {

namespace {
double g_frame_seconds = TICK_SECONDS;
double g_step_rate = 60;
bool g_sdl_input = false;
bool g_audio_up = false;

void apply_window_rect(int x, int y, int w, int h) {
    auto* win = static_cast<SDL_Window*>(gfx::native_window());
    if (!win || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(win, w, h);
    SDL_SetWindowPosition(win, x, y);
    SDL_GetWindowSize(win, &w, &h);
    sys::set_window_size(w, h);
}
}  // namespace

double frame_seconds() { return g_frame_seconds; }
void set_frame_seconds(double s) { g_frame_seconds = s; }
double step_rate() { return g_step_rate; }
void set_step_rate(double rate) {
    g_step_rate = rate > 60 ? 120 : 60;
    g_frame_seconds = 1.0 / g_step_rate;
}

int TickClock::advance(double elapsed_seconds, double tick_seconds) {
    accumulator += std::max(0.0, elapsed_seconds);
    int ticks = static_cast<int>(accumulator / tick_seconds);
    if (ticks > max_ticks) {
        // Too far behind to catch up without a visible burst: run a few and forget the rest.
        ticks = max_ticks;
        accumulator = 0;
    } else {
        accumulator -= ticks * tick_seconds;
    }
    return ticks;
}

bool start_platform(const Options& opt, std::string& error) {
    if (!opt.data_dir.empty()) io::set_data_dir(opt.data_dir);
    if (!opt.assets_dir.empty()) io::set_assets_dir(opt.assets_dir);
    const std::string assets = io::assets_dir();

    gfx::InitOptions g;
    g.backend = opt.gl ? gfx::Backend::gl : gfx::Backend::null;
    g.title = opt.title;
    g.width = opt.width;
    g.height = opt.height;
    g.offscreen = opt.offscreen;
    if (!gfx::init(g)) {
        error = "cannot start drawing: " + gfx::last_error();
        return false;
    }
    if (!opt.gl) gfx::set_null_drawable_size(opt.width, opt.height);
    gfx::load_sprite_manifest(assets);
    gfx::Size s = gfx::drawable_size();
    sys::set_window_size(s.w, s.h);
    sys::set_window_rect_hook(apply_window_rect);
    sys::set_fullscreen_hook([] {
        auto* win = static_cast<SDL_Window*>(gfx::native_window());
        if (!win) return;
        const bool full = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    });

    audio::Options a;
    a.assets_dir = assets;
    a.backend = opt.real_audio ? audio::Backend::openal : audio::Backend::simulated;
    audio::init(a);
    g_audio_up = true;

    g_sdl_input = opt.sdl_input;
    if (g_sdl_input) {
        input::sdl::init();
    }
    return true;
}

void stop_platform() {
    if (g_sdl_input) input::sdl::shutdown();
    g_sdl_input = false;
    if (g_audio_up) audio::shutdown();
    g_audio_up = false;
    sys::set_window_rect_hook(nullptr);
    sys::set_fullscreen_hook(nullptr);
    gfx::shutdown();
}

void run_frame() {
    rt::Runtime& r = rt::runtime();
    // What the player did since the last frame becomes this frame's input.
    input::begin_frame();
    // The stand-ins' answers due in this frame join the events that arrived since the last
    // frame.
    kits::frame();
    r.deliver_async();
    // Logic: previous positions, begin step, alarms, step, path placement, end step.
    r.run_logic_phases();
    // Drawing: the world phases into the application surface, then the GUI over the screen.
    gfx::begin_frame();
    r.run_draw_phases([] { gfx::begin_gui(); });
    gfx::Size screen = gfx::drawable_size();
    overlay::draw(screen.w, screen.h);
    gfx::end_frame();
    // Free destroyed instances and change scene when one was requested.
    r.end_frame();
    input::end_frame();
    audio::update(g_frame_seconds);
}

namespace {
bool g_hold_present = false;
}

void hold_next_present() { g_hold_present = true; }

void present() {
    if (g_hold_present) {
        g_hold_present = false;
        return;
    }
    gfx::present();
}

namespace {

// Handles one window event; returns false when the app should quit.
bool handle_event(const SDL_Event& ev, bool& focus_paused) {
    if (ev.type == SDL_QUIT) return false;
    if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            focus_paused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            focus_paused = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            sys::set_window_size(ev.window.data1, ev.window.data2);
            break;
        default: break;
        }
    }
    if (!overlay::handle_event(ev)) input::sdl::handle_event(ev);
    return true;
}

}  // namespace

int run_desktop(const Options& opt, const std::function<void()>& boot) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("SDL_Init failed: %s", SDL_GetError());
        return 1;
    }
    std::string error;
    if (!start_platform(opt, error)) {
        SDL_Log("%s", error.c_str());
        SDL_Quit();
        return 1;
    }
    // Two games on one data folder would write over each other's save: the second one
    // says so and quits before it reads anything.
    if (!io::lock_data_dir()) {
        SDL_Log("%s (%s)", ALREADY_RUNNING, io::last_error().c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, opt.title.c_str(), ALREADY_RUNNING,
                                 static_cast<SDL_Window*>(gfx::native_window()));
        stop_platform();
        SDL_Quit();
        return 1;
    }
    boot();
    rt::runtime().start(0);

    TickClock clock;
    bool quit = false, paused = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!quit) {
        bool focus_paused = paused;
        SDL_Event ev;
        // While paused, sleep in the event wait instead of spinning.
        if (paused && SDL_WaitEventTimeout(&ev, 100))
            quit = !handle_event(ev, focus_paused);
        while (!quit && SDL_PollEvent(&ev)) quit = !handle_event(ev, focus_paused);
        if (focus_paused != paused) {
            paused = focus_paused;
            sys::set_app_paused(paused);
            if (paused) audio::pause_all();
            else audio::resume_all();
            clock.accumulator = 0;
            last = SDL_GetPerformanceCounter();
        }
        if (paused || quit) continue;

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / freq;
        last = now;
        const double tick = 1.0 / g_step_rate;
        int ticks = clock.advance(elapsed, tick);
        if (ticks == 0) {
            SDL_Delay(1);
            continue;
        }
        // The game clock reads the fixed tick of the step rate; several ticks run back to
        // back when behind.
        set_frame_seconds(tick);
        for (int i = 0; i < ticks; ++i) run_frame();
        present();
    }
    rt::runtime().reset();
    stop_platform();
    io::unlock_data_dir();
    SDL_Quit();
    return 0;
}

}  // namespace app
