#pragma once
// Desktop stand-in of the platform's share sheet. It records what the game puts into it and,
// on launch, reports the result it was scripted with: whether the share completed, the chosen
// activity's code (-1 none) and its text. On Android a launch can also stand for the time the
// game spends in the background while the sheet is up: the fixed clock moves on that far.
// Safe from any thread.

#include <string>

namespace kits::share_sheet {

// What the sheet reports; read by the game's judging and shown by the developer overlay.
struct State {
    bool finished = false;   // a launch has been answered since the last prepare
    bool completed = false;  // the last share completed
    int code = -1;           // the chosen activity's code, -1 none
    std::string text;        // the chosen activity's text
};

void set_anchor(double x, double y);
// Starts a new share: empties the content and forgets the last result.
void prepare();
void add_text(const std::string& text);
void add_image(const std::string& path);
void add_link(const std::string& link);
// Opens the sheet; it answers at once with the scripted result.
void launch();

bool completed();
int activity_code();
std::string activity_text();
State state();

// What the next launches report, and on Android the seconds the game is away meanwhile.
void script(bool completed, int code, const std::string& text, double away_seconds = 0);

// What the last share held, for tests.
struct Content {
    std::string text, image, link;
    double anchor_x = 0, anchor_y = 0;
};
Content content();

// Back to the first state: nothing shared, launches report nothing completed, no time away.
void reset();

}  // namespace kits::share_sheet
