/*
 * Draws the info page each frame and handles its presses. build_credits fills the list once,
 * draw_credits scales that list about a fixed anchor as the page opens, and draw_ui_info then
 * draws each button and tests the pointer against it in the same pass. Three buttons open an
 * address from the settings. The fourth copies the log to the clipboard, unless a second touch
 * rests in the top-right corner, which leads to the console prompts instead.
 */
#include "ui/page_info.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>

namespace {

// HEADING is also a marker: draw_credits reads the content of a line in this colour as a text
// number, so no plain line may use it.
constexpr int HEADING = 61183, NAME = 16777215, APPEAL = 8947967, TRACK = 14483456;
constexpr int SOUND_CONFIRM = snd::sndConfirm;

void plate(double cx, double cy, double w, double h, int colour) {
    gfx::draw_rectangle_colour(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, gfx::Corners::all(colour), false, 1);
}

void vhs_text(double x, double y, const std::string& s, double scale, int colour, double alpha) {
    if (gfx::font_exists(global.fontVHS)) gfx::set_font(global.fontVHS);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::draw_text_transformed_colour(x, y, s, scale, scale, 0, gfx::Corners::all(colour), alpha);
}

// Each line's distance from the anchor yc shrinks with the same factor as its letters. At fc 0.5,
// s is 0.8, and a line that belongs 100 below yc is drawn 80 below it.
void draw_credits(const oUI& u, double fc) {
    const double s = 0.6 + 0.4 * fc;
    const double yc = ((60 + 60 * global.monobrov) + (u.hh - 200 * u.uis)) / 2;
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::top);
    for (size_t i = 0; i < u.creditsList.size(); ++i) {
        const auto& [colour, content] = u.creditsList[i];
        const double yi = (120 + 60 * global.monobrov + 30 * static_cast<double>(i)) * u.uis;
        std::string line = content;
        if (colour == HEADING) {
            set_font(0);
            // A heading must hold a number, since std::stoi throws on other text. A number past
            // the end of the text table gives an empty line.
            const size_t k = static_cast<size_t>(std::stoi(content));
            line = k < global.TEXT.size() ? global.TEXT[k] : "";
        } else if (gfx::font_exists(global.fontVHS)) {
            gfx::set_font(global.fontVHS);
        }
        gfx::set_halign(gfx::HAlign::centre);
        gfx::set_valign(gfx::VAlign::top);
        gfx::draw_text_transformed_colour(u.w, yc + (yi - yc) * s, line, s * u.fonts, s * u.fonts, 0,
                                          gfx::Corners::all(colour), fc);
    }
}

double second_touch_x(const oUI& u) {
    const int ww = sys::window_width();
    return input::pointer_x(1) * (ww > 0 && u.ww > 0 ? u.ww / ww : 1.0);
}
double second_touch_y(const oUI& u) {
    const int wh = sys::window_height();
    return input::pointer_y(1) * (wh > 0 && u.hh > 0 ? u.hh / wh : 1.0);
}

void log_press(oUI& u) {
    oController* c = controller();
    if (c && std::hypot(second_touch_x(u) - u.ww, second_touch_y(u)) < 100 * u.uis) {
        // With the right password already on the controller the command prompt opens at once,
        // otherwise the password is asked for first. Both calls are asynchronous, so only what
        // they return is kept here.
        if (c->devConsolePass == setting(settings::CONSOLE_PASSWORD))
            c->DEVcmdstring = sys::get_string_async(DEV_CONSOLE_CAPTION, "");
        else
            c->devConsolePassDialog = sys::get_string_async(DEV_PASSWORD_CAPTION, "");
        return;
    }
    std::string text;
    if (!log_export_text(text)) {
        sys::show_message_async("Log does not exist");
        return;
    }
    sys::clipboard_set(text);
    sys::show_message_async("Log copied to clipboard");
}

// A null url_setting marks the log button; draw_ui_info picks its colours and its action by that.
struct Button {
    const char* caption;
    int column, row;  // -1 left, 1 right; 0 upper, 1 lower
    const char* url_setting;
};
constexpr Button BUTTONS[] = {
    {"Instagram", -1, 0, settings::INSTAGRAM_URL},
    {"Twitter", 1, 0, settings::TWITTER_URL},
    {"Fazebook", -1, 1, settings::FACEBOOK_URL},
    {"Log", 1, 1, nullptr},
};

}  // namespace

// Headings are stored as numbers and looked up when drawn, so they follow the text table in use.
// The empty entries are spacers, because each entry takes 30 units of height.
void build_credits(oUI& u) {
    // The names are the product's own content; these stand for them.
    u.creditsList = {
        {HEADING, "46"}, {NAME, "Rowan Example"},
        {0, ""},
        {HEADING, "47"}, {NAME, "Sam Placeholder"}, {NAME, "Kit Sample"},
        {0, ""},
        {HEADING, "48"},
        {NAME, "Alex Demo"}, {NAME, "Robin Test"}, {NAME, "Jo Mock"}, {NAME, "Lee Stand-in"}, {NAME, "Max Dummy"},
        {NAME, "Noa Filler"}, {NAME, "Ari Specimen"}, {NAME, "Eli Template"}, {NAME, "Kai Proxy"},
        {APPEAL, "Need Spanish, Korean#and Chinese translators"},
    };
}

// The result is cleared first, so a missing log leaves it empty. An empty log still returns true.
bool log_export_text(std::string& out) {
    out.clear();
    if (!io::file_exists("log.txt")) return false;
    for (const std::string& line : io::read_lines("log.txt")) out += line + "\n";
    return true;
}

void draw_ui_info(oUI& u) {
    const double fc = u.pagefc[PAGE_INFO], s = u.uis;
    draw_credits(u, fc);
    for (const Button& b : BUTTONS) {
        // The columns slide in from the sides. With u.w 360 and s 1 the right column stands at 825
        // for fc 0 and at 465 for fc 1.
        const double x = u.w + b.column * (105 * s + u.w * (1 - fc));
        const double y = u.hh - (b.row == 0 ? 200 : 120) * s;
        const bool log = b.url_setting == nullptr;
        plate(x, y, 200 * s, 70 * s, log ? HEADING : TRACK);
        vhs_text(x, y, b.caption, u.fonts, log ? gfx::BLACK : gfx::WHITE, 1);
        const GuiPointer& p = u.ptr;
        // The limits are half the plate's size, taken at its present place. Plates are 210 apart
        // across and 80 down but only 200 by 70 in size, so a press meets one button at most.
        if (!p.pressed || std::abs(p.x - x) > 100 * s || std::abs(p.y - y) > 35 * s) continue;
        play_nice_sound(SOUND_CONFIRM, 1, 0);
        if (log) log_press(u);
        else sys::open_url(setting(b.url_setting));
    }
    vhs_text(u.w, 0.975 * u.hh, std::string("v") + GAME_VERSION, u.fonts, gfx::WHITE, fc);
}
