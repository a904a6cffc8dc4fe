#pragma once
// The scenario runner's input script: one event per line, "FRAME VERB ARGS". Blank lines
// and lines starting with '#' are ignored.
//   press X Y [P]   move X Y [P]   release [P]           pointer P (default 0)
//   key down|up CODE                                     a key by the game's key code
//   pad down|up BUTTON                                   a gamepad button by number
//   axis NAME VALUE                                      a gamepad axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger)
//   tilt X Y Z                                           the device tilt
//   reply ID STATUS TEXT                                 answers a text-input dialog
//   call NAME ARGS...                                    runs a registered script

#include "platform/runtime/registry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace scenario {

enum class Verb { press, move, release, key_down, key_up, pad_down, pad_up, axis, tilt, reply, call };

struct Event {
    long long frame = 0;
    Verb verb = Verb::press;
    int line = 0;
    std::vector<double> numbers;  // press/move: x y p; release: p; key/pad: code; axis: value; tilt: x y z; reply: id status
    std::string name;             // axis name, reply text, call name
    std::vector<rt::Value> args;  // call arguments
    bool last = false;            // reply: to the newest pending dialog ("reply last STATUS TEXT")
};

// The last frame a script may name: frames count up from 1 in whole doubles.
constexpr double MAX_FRAME = 9007199254740992.0;  // 2^53

// The bytes of outside input as an error message may show them: in single quotes, with
// control characters, quotes, backslashes and bytes that are no UTF-8 as \xNN escapes.
std::string quote(const std::string& text);

struct ParseError {
    int line = 0;
    std::string message;
};

// Splits a command into words; a double-quoted word may hold blanks and \" escapes.
// Returns false on an unterminated quote.
bool split_words(const std::string& text, std::vector<std::string>& words, std::vector<bool>* quoted = nullptr);

// Parses "NAME ARGS..." into a script call: numeric words become numbers, quoted or other
// words become texts.
std::optional<Event> parse_call(const std::string& text, std::string& error);

// Parses a whole script. On the first bad line, returns nothing and fills err.
std::optional<std::vector<Event>> parse_script(const std::string& text, ParseError& err);

// Checks a call's arguments against what its script declares, appending left-out optional
// ones. Empty when they suit, else an error naming the script (or that it is unknown)
// and what it takes.
std::string check_call(Event& call);

// Runs a call event through the registry and returns the printed line
// "NAME(ARGS) = RESULT", or an error text (ok false) when the name is unknown or the
// arguments do not suit the script.
std::string run_call(const Event& call, bool& ok);

}  // namespace scenario
