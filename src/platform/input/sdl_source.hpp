#pragma once
// The SDL input source. Only the app loop (and tests) include this; the game reads input.hpp.

union SDL_Event;

namespace input::sdl {

// Starts SDL's game-controller and sensor subsystems (SDL itself is initialised by the app)
// and opens the first accelerometer, if any. Pads already plugged in arrive as connection
// events on the next poll. False when the controller subsystem cannot start (then pads are
// reported unsupported; everything else still works).
bool init();
void shutdown();

// Feeds one event; events that are not input are ignored.
void handle_event(const SDL_Event& ev);

// The game key code for an SDL keycode, or -1 for keys the game has no code for.
int game_key(int sdl_keycode);

}  // namespace input::sdl
