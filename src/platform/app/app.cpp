#include "platform/app/app.hpp"

#include "platform/runtime/runtime.hpp"

#include <SDL.h>

namespace app {

namespace {
double g_frame_seconds = 1.0 / 60.0;
}

double frame_seconds() { return g_frame_seconds; }
void set_frame_seconds(double s) { g_frame_seconds = s; }

void run_frame() {
    rt::Runtime& r = rt::runtime();
    // Events that arrived since the last frame.
    r.deliver_async();
    // Logic: previous positions, begin step, alarms, step, path placement, end step.
    r.run_logic_phases();
    // Drawing: draw begin, draw, draw end, GUI draw.
    r.run_draw_phases();
    // Free destroyed instances and change scene when one was requested.
    r.end_frame();
}

int run_desktop(const Options& opt, const std::function<void()>& boot) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("SDL_Init failed: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 550, 980,
                                       SDL_WINDOW_SHOWN);
    boot();
    bool quit = false;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) quit = true;
        Uint64 now = SDL_GetPerformanceCounter();
        set_frame_seconds(double(now - last) / double(SDL_GetPerformanceFrequency()));
        last = now;
        run_frame();
        SDL_Delay(16);
    }
    if (win) SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

}  // namespace app
