/*
 * Collects the content of one share and answers a launch from a prepared script. The usual order
 * is prepare, the add calls, launch, and then the result getters. launch copies the script into
 * the reported state at once, so the result is ready when it returns, and on Android it may also
 * move the fixed clock. A single mutex guards state, content and script, and is released before
 * logging or touching the clock.
 */
#include "platform/kits/share_sheet.hpp"

#include "platform/kits/analytics.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"

#include <cmath>
#include <mutex>
#include <sstream>

namespace kits::share_sheet {

namespace {

struct Script {
    bool completed = false;
    int code = -1;
    std::string text;
    double away = 0;
};

struct Sheet {
    std::mutex mutex;
    State state;
    Content content;
    Script script;
};

Sheet& sheet() {
    static Sheet s;
    return s;
}

// Stream formatting keeps six significant digits by default, so 1234.5678 is logged as 1234.57;
// the stored anchor keeps its full value.
std::string number_text(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

}  // namespace

void set_anchor(double x, double y) {
    {
        std::lock_guard<std::mutex> lock(sheet().mutex);
        sheet().content.anchor_x = x;
        sheet().content.anchor_y = y;
    }
    record(Kit::share_sheet, "anchor", {number_text(x), number_text(y)});
}

void prepare() {
    {
        std::lock_guard<std::mutex> lock(sheet().mutex);
        // The anchor survives the clearing, so set_anchor may be called before prepare as well as
        // after it.
        const double ax = sheet().content.anchor_x, ay = sheet().content.anchor_y;
        sheet().content = Content{};
        sheet().content.anchor_x = ax;
        sheet().content.anchor_y = ay;
        sheet().state = State{};
    }
    record(Kit::share_sheet, "prepare", {});
}

void add_text(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(sheet().mutex);
        // A second call replaces the text instead of adding to it; image and link behave the same
        // way.
        sheet().content.text = text;
    }
    record(Kit::share_sheet, "text", {text});
}

void add_image(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(sheet().mutex);
        sheet().content.image = path;
    }
    record(Kit::share_sheet, "image", {path});
}

void add_link(const std::string& link) {
    {
        std::lock_guard<std::mutex> lock(sheet().mutex);
        sheet().content.link = link;
    }
    record(Kit::share_sheet, "link", {link});
}

void launch() {
    double away = 0;
    {
        std::lock_guard<std::mutex> lock(sheet().mutex);
        Sheet& s = sheet();
        s.state.finished = true;
        // The result is a copy, so calling script afterwards does not alter what an earlier launch
        // reported. The script is not used up: further launches repeat it until script or reset
        // changes it.
        s.state.completed = s.script.completed;
        s.state.code = s.script.code;
        s.state.text = s.script.text;
        // Carried out of the locked block because the clock is moved only after the lock is
        // released and the launch is logged.
        away = s.script.away;
    }
    record(Kit::share_sheet, "launch", {});
    // On Android the share sheet is another app: the game is in the background until the
    // player comes back, and its first step after that sees the clock moved on.
    if (sys::os_type() == sys::OsType::android && std::isfinite(away) && away > 0) sys::advance_fixed_time(away);
}

bool completed() {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    return sheet().state.completed;
}

int activity_code() {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    return sheet().state.code;
}

std::string activity_text() {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    return sheet().state.text;
}

State state() {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    return sheet().state;
}

Content content() {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    return sheet().content;
}

void script(bool completed, int code, const std::string& text, double away_seconds) {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    // Replaces the whole script, so leaving out the time away sets it back to 0. The reported
    // state is untouched until the next launch.
    sheet().script = Script{completed, code, text, away_seconds};
}

void reset() {
    std::lock_guard<std::mutex> lock(sheet().mutex);
    sheet().state = State{};
    sheet().content = Content{};
    sheet().script = Script{};
}

}  // namespace kits::share_sheet
