#pragma once
// The desktop's stand-in for the phones' system dialogs: the oldest pending text-input or
// message dialog is drawn over the game, which keeps running underneath. A text input takes
// the typed text (Enter confirms, Escape cancels, Backspace deletes); a message closes on
// Enter, Escape or a click. While a dialog is open the keyboard goes to it, not the game.

union SDL_Event;

namespace app::overlay {

// True when the event was taken by the open dialog.
bool handle_event(const SDL_Event& ev);
// Draws the open dialog, if any, in the GUI view over everything else.
void draw(int screen_w, int screen_h);
// What the open text input holds so far (for tests).
const char* typed_text();

}  // namespace app::overlay
