/*
 * Shows the first pending system dialog over the game and turns key presses, typed text and clicks
 * into its answer. Both handle_event and draw begin with current(), which matches the overlay's
 * own state to the queue, so a new dialog is picked up by whichever runs first. The text being
 * typed is kept here until answer() hands it over with the dialog's id. Further dialogs wait until
 * the first has left the queue.
 */
#include "platform/app/dialog_overlay.hpp"

#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/dialogs.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

namespace app::overlay {

namespace {

// The dialog on show and the text typed into it so far. An id of -1 means that none is open.
struct Open {
    int id = -1;
    std::string typed;
};
Open g_open;
int g_font = -2;  // -2: not tried yet

// Typed text is reset only when the id changes, so calling this many times a frame does not lose
// input. The caller gets its own copy of the dialog.
std::optional<sys::PendingDialog> current() {
    auto pending = sys::pending_dialogs();
    if (pending.empty()) {
        // Text input is touched only while SDL video is running, so the overlay also works in runs
        // without a window.
        if (g_open.id != -1 && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
        g_open = {};
        return std::nullopt;
    }
    const sys::PendingDialog& d = pending.front();
    if (d.id != g_open.id) {
        g_open.id = d.id;
        g_open.typed = d.default_text;
        if (d.kind != sys::DialogKind::message && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    }
    return d;
}

// A cancelled text dialog still passes on what was typed, with 0 as the result; a message always
// passes an empty text.
void answer(const sys::PendingDialog& d, bool confirmed) {
    sys::answer_dialog(d.id, confirmed ? 1 : 0, d.kind != sys::DialogKind::message ? g_open.typed : "");
}

// Removes the last whole UTF-8 character.
void erase_last_character(std::string& s) {
    // Continuation bytes have the form 10xxxxxx and are removed until the lead byte goes too: for
    // C3 A9, A9 is dropped and the loop goes on, then C3 is dropped and it stops. An empty text is
    // left alone.
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// Looks in the game's assets first and then at the usual Linux path. The result is kept, so the
// font is not loaded again on each draw.
int overlay_font() {
    if (g_font == -2) {
        const char* name = "fonts/DejaVuSans-Bold.ttf";
        std::string path = io::asset_exists(name) ? io::asset_path(name)
                                                  : std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        g_font = gfx::font_add_ttf(path, 28);
    }
    return g_font;
}

}  // namespace

// True means that the dialog has used the event, and the main loop then keeps it from the game's
// input. With no dialog open, every event passes through.
bool handle_event(const SDL_Event& ev) {
    auto d = current();
    if (!d) return false;
    const bool text = d->kind != sys::DialogKind::message;
    switch (ev.type) {
    case SDL_TEXTINPUT:
        if (text) g_open.typed += ev.text.text;
        return true;
    case SDL_KEYDOWN:
        switch (ev.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: answer(*d, true); break;
        case SDLK_ESCAPE: answer(*d, false); break;
        case SDLK_BACKSPACE:
            if (text) erase_last_character(g_open.typed);
            break;
        case SDLK_v:
            // The clipboard text is SDL's allocation and has to be released with SDL_free. V
            // without Ctrl needs no handling here, as its letter arrives as SDL_TEXTINPUT.
            if (text && (ev.key.keysym.mod & KMOD_CTRL)) {
                if (char* clip = SDL_GetClipboardText()) {
                    g_open.typed += clip;
                    SDL_free(clip);
                }
            }
            break;
        default: break;
        }
        return true;
    case SDL_KEYUP:
    case SDL_TEXTEDITING: return true;
    case SDL_MOUSEBUTTONDOWN:
        // A click closes a message; a text input waits for Enter or Escape.
        if (!text) answer(*d, true);
        return !text;
    default: return false;
    }
}

void draw(int screen_w, int screen_h) {
    auto d = current();
    if (!d || screen_w <= 0 || screen_h <= 0) return;
    const int font = overlay_font();
    // The font and alignments are saved here and put back at the end, so game drawing that relies
    // on them is not disturbed. Colour and alpha are not restored: they are left at white and 1.
    const int keep_font = gfx::font();
    const gfx::HAlign keep_h = gfx::halign();
    const gfx::VAlign keep_v = gfx::valign();

    gfx::set_ortho(0, 0, screen_w, screen_h);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    const double w = screen_w, h = screen_h;
    // In a 550 by 980 window the panel is 473 wide and min(392, 360) = 360 high, with its corner
    // at 38.5, 310.
    const double bw = w * 0.86, bh = std::min(h * 0.4, 360.0);
    const double x1 = (w - bw) / 2, y1 = (h - bh) / 2;
    gfx::set_colour(0x000000);
    gfx::set_alpha(0.6);
    gfx::draw_rectangle(0, 0, w, h, false);
    gfx::set_colour(0x2c1016);
    gfx::set_alpha(0.95);
    gfx::draw_rectangle(x1, y1, x1 + bw, y1 + bh, false);
    // Colours are written blue, green, red: 0xffff00 is full blue and green without red.
    gfx::set_colour(0xffff00);  // cyan
    gfx::set_alpha(1);
    gfx::draw_rectangle(x1, y1, x1 + bw, y1 + bh, true);

    gfx::set_font(font);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::top);
    gfx::set_colour(0xffffff);
    const double pad = 24;
    gfx::draw_text_ext(w / 2, y1 + pad, d->text, -1, bw - 2 * pad);
    if (d->kind != sys::DialogKind::message) {
        // The field is placed from the panel's bottom edge: 120 above it and 48 high, which leaves
        // 16 before the hint line at 56.
        const double fy = y1 + bh - 120;
        gfx::set_colour(0x000000);
        gfx::draw_rectangle(x1 + pad, fy, x1 + bw - pad, fy + 48, false);
        gfx::set_colour(0xdc00ff);  // magenta
        gfx::draw_rectangle(x1 + pad, fy, x1 + bw - pad, fy + 48, true);
        gfx::set_colour(0xffffff);
        gfx::set_halign(gfx::HAlign::left);
        // The caret is shown for half a second and hidden for the next: on from 0 to 499 ms, off
        // from 500 to 999.
        const bool caret = (SDL_GetTicks() / 500) % 2 == 0;
        gfx::draw_text(x1 + pad + 10, fy + 8, g_open.typed + (caret ? "|" : ""));
        gfx::set_halign(gfx::HAlign::centre);
    }
    gfx::set_colour(0x00ecff);  // yellow
    gfx::draw_text(w / 2, y1 + bh - 56,
                   d->kind != sys::DialogKind::message ? "Enter: OK    Esc: Cancel" : "Enter or click: OK");
    gfx::set_colour(0xffffff);

    gfx::set_font(keep_font);
    gfx::set_halign(keep_h);
    gfx::set_valign(keep_v);
}

// The pointer goes into the live text, so it holds only until that text next changes; copy it to
// keep it longer.
const char* typed_text() { return g_open.typed.c_str(); }

}  // namespace app::overlay
