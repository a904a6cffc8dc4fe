/*
 * Turns script text into events and runs the script calls among them. parse_script() goes line by
 * line through split_words() and a check for each verb, and stops at the first bad line with its
 * number. Calls from the command line and from script lines share parse_call(), which keeps quoted
 * words as text. Whether a call fits a registered script is left to check_call(), since parsing
 * does not need the registry; run_call() checks again and then runs it. quote() makes foreign text
 * printable for the error messages.
 */
#include "scenario/script.hpp"

#include "platform/input/input.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace scenario {

// Splits at white space. A word that starts with a double quote runs to the closing one and may be
// empty or hold blanks; a quote later in a plain word is an ordinary character. quoted, when
// given, gets one flag per word in step with words. False means an unclosed quote, and words then
// holds only those before it.
bool split_words(const std::string& text, std::vector<std::string>& words, std::vector<bool>* quoted) {
    words.clear();
    if (quoted) quoted->clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        std::string w;
        bool q = false;
        if (text[i] == '"') {
            q = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                // A backslash takes the next character as it stands, so \" is a quote and \n is
                // just the letter n. This happens only inside quotes.
                if (c == '\\' && i < text.size()) { w += text[i++]; continue; }
                if (c == '"') { closed = true; break; }
                w += c;
            }
            if (!closed) return false;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) w += text[i++];
        }
        words.push_back(w);
        if (quoted) quoted->push_back(q);
    }
    return true;
}

// Wraps text in single quotes for a message, with control characters and broken UTF-8 shown as \x
// and two hex digits: a line feed becomes \x0a. This keeps a message on one line and leaves the
// terminal alone.
std::string quote(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "'";
    auto escape = [&](unsigned char c) { out += {'\\', 'x', hex[c >> 4], hex[c & 15]}; };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\'' || c == '\\') out += {'\\', static_cast<char>(c)};
            else if (c < 0x20 || c == 0x7f) escape(c);
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A well-formed UTF-8 character is shown as it is, unless it is a C1 control.
        const size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Keeps the payload bits of the lead byte; the loop adds six from each following byte. For
        // C3 A9 that is 3, then 3 * 64 + 41 = 233, the letter é.
        char32_t cp = len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Smallest code point that needs each length, indexed by len. C0 AF decodes to 2F, below
        // the 80 that two bytes require, so it is refused as overlong. Surrogates and values above
        // 10FFFF are refused as well.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= least[len] && cp >= 0xa0 && cp <= 0x10ffff && (cp < 0xd800 || cp > 0xdfff);
        if (!ok) {
            // Only the lead byte is escaped, and reading resumes at the next one, so a good
            // character right after a broken one is still shown.
            escape(c);
            ++i;
            continue;
        }
        out.append(text, i, len);
        i += len;
    }
    return out + "'";
}

static bool to_number(const std::string& w, double& out) {
    if (w.empty()) return false;
    const char* b = w.data();
    const char* e = b + w.size();
    // from_chars does not accept a leading plus, so it is skipped here.
    if (*b == '+') ++b;
    auto res = std::from_chars(b, e, out);
    // The word must be used up to its end, and from_chars also reads "inf" and "nan", which
    // isfinite() turns away.
    return res.ec == std::errc() && res.ptr == e && std::isfinite(out);
}

std::optional<Event> parse_call(const std::string& text, std::string& error) {
    std::vector<std::string> words;
    std::vector<bool> quoted;
    if (!split_words(text, words, &quoted)) { error = "unterminated quote"; return std::nullopt; }
    if (words.empty()) { error = "call needs a script name"; return std::nullopt; }
    Event ev;
    ev.verb = Verb::call;
    ev.name = words[0];
    for (size_t i = 1; i < words.size(); ++i) {
        double d;
        // Only an unquoted word can become a number: 5 is passed as a number and "5" as text.
        if (!quoted[i] && to_number(words[i], d)) ev.args.emplace_back(d);
        else ev.args.emplace_back(words[i]);
    }
    return ev;
}

namespace {

struct VerbSpec {
    const char* word;
    int min_numbers, max_numbers;
};

// The game has two pointers (mouse or first finger, second finger).
bool valid_pointer(double p, std::string& error) {
    if (p >= 0 && p < input::POINTERS && p == std::floor(p)) return true;
    error = "pointer must be 0 or 1";
    return false;
}

// A whole number within lo..hi: key codes, dialog ids and frames are converted to integers.
bool valid_whole(double v, double lo, double hi, const char* what, std::string& error) {
    // Both bounds are included. The caller can then convert the value to an integer without loss
    // or overflow.
    if (v >= lo && v <= hi && v == std::floor(v)) return true;
    char range[80];
    std::snprintf(range, sizeof range, "%.0f to %.0f", lo, hi);
    error = std::string(what) + " must be a whole number from " + range + ", got " + rt::value_to_string(v);
    return false;
}

// A double holds these int limits exactly, so comparing against them is exact too.
constexpr double INT_LO = std::numeric_limits<int>::min(), INT_HI = std::numeric_limits<int>::max();

// Appends count numbers to out, starting at word from. It does not check that those words exist,
// so the argument count must be checked first.
bool parse_numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<double>& out,
                   std::string& error) {
    for (size_t i = from; i < from + count; ++i) {
        double d;
        if (!to_number(w[i], d)) { error = "not a number: " + quote(w[i]); return false; }
        out.push_back(d);
    }
    return true;
}

std::optional<Event> parse_line(const std::string& line, std::string& error) {
    std::vector<std::string> w;
    if (!split_words(line, w)) { error = "unterminated quote"; return std::nullopt; }
    if (w.size() < 2) { error = "expected FRAME VERB ARGS"; return std::nullopt; }
    Event ev;
    double frame;
    // The range is checked while the value is still a double, before the cast below. Since it is
    // read as a double, "1e2" is frame 100.
    if (!to_number(w[0], frame) || frame < 0 || frame > MAX_FRAME || frame != std::floor(frame)) {
        error = "bad frame number " + quote(w[0]);
        return std::nullopt;
    }
    ev.frame = static_cast<long long>(frame);
    const std::string& verb = w[1];
    const size_t argc = w.size() - 2;
    // Checks the number of words after the verb. It must pass before a branch indexes w beyond the
    // verb.
    auto need = [&](size_t lo, size_t hi) {
        if (argc < lo || argc > hi) {
            error = verb + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                    " arguments, got " + std::to_string(argc);
            return false;
        }
        return true;
    };
    if (verb == "press" || verb == "move") {
        ev.verb = verb == "press" ? Verb::press : Verb::move;
        if (!need(2, 3) || !parse_numbers(w, 2, argc, ev.numbers, error)) return std::nullopt;
        // The pointer defaults to 0, so a press or move event ends up with three numbers, the
        // pointer last.
        if (argc == 2) ev.numbers.push_back(0);
        if (!valid_pointer(ev.numbers[2], error)) return std::nullopt;
    } else if (verb == "release") {
        ev.verb = Verb::release;
        if (!need(0, 1) || !parse_numbers(w, 2, argc, ev.numbers, error)) return std::nullopt;
        if (argc == 0) ev.numbers.push_back(0);
        if (!valid_pointer(ev.numbers[0], error)) return std::nullopt;
    } else if (verb == "key" || verb == "pad") {
        if (!need(2, 2)) return std::nullopt;
        bool down = w[2] == "down";
        if (!down && w[2] != "up") { error = verb + " expects down or up, got " + quote(w[2]); return std::nullopt; }
        // The direction goes into the verb, which leaves the code as the event's only number.
        ev.verb = verb == "key" ? (down ? Verb::key_down : Verb::key_up) : (down ? Verb::pad_down : Verb::pad_up);
        if (!parse_numbers(w, 3, 1, ev.numbers, error)) return std::nullopt;
        if (verb == "pad" ? !valid_whole(ev.numbers[0], 0, input::PAD_BUTTONS - 1, "pad button", error)
                          : !valid_whole(ev.numbers[0], INT_LO, INT_HI, "key code", error))
            return std::nullopt;
    } else if (verb == "axis") {
        ev.verb = Verb::axis;
        if (!need(2, 2)) return std::nullopt;
        input::PadAxis axis;
        // The axis is looked up just to refuse an unknown name early; the event carries the name
        // itself.
        if (!input::pad_axis_by_name(w[2], axis)) { error = "unknown axis " + quote(w[2]); return std::nullopt; }
        ev.name = w[2];
        if (!parse_numbers(w, 3, 1, ev.numbers, error)) return std::nullopt;
    } else if (verb == "tilt") {
        ev.verb = Verb::tilt;
        if (!need(3, 3) || !parse_numbers(w, 2, 3, ev.numbers, error)) return std::nullopt;
    } else if (verb == "reply") {
        ev.verb = Verb::reply;
        if (!need(2, 3)) return std::nullopt;
        ev.last = w[2] == "last";
        // Lets the word "last" pass the number check below. "90 reply last 1 Bob" gives last =
        // true, the numbers 0 and 1, and the name "Bob"; the 0 is only a filler.
        if (ev.last) w[2] = "0";
        if (!parse_numbers(w, 2, 2, ev.numbers, error)) return std::nullopt;
        if (!valid_whole(ev.numbers[0], INT_LO, INT_HI, "dialog id", error)) return std::nullopt;
        ev.name = argc == 3 ? w[4] : "";
    } else if (verb == "call") {
        // Everything after the verb, re-split so that quoting survives.
        size_t at = line.find("call");
        // Uses the raw line because w no longer tells "5" from 5. The frame before the verb is a
        // number, so the first "call" found is not in it.
        auto call = parse_call(line.substr(at + 4), error);
        if (!call) return std::nullopt;
        call->frame = ev.frame;
        return call;
    } else {
        error = "unknown verb " + quote(verb);
        return std::nullopt;
    }
    return ev;
}

}  // namespace

// The result is the full list or nothing. Events keep the order of their lines and are not sorted
// by frame.
std::optional<std::vector<Event>> parse_script(const std::string& text, ParseError& err) {
    std::vector<Event> events;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches the file as an editor
        // shows it.
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first character after blanks; later in a line it is
        // part of a word.
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        auto ev = parse_line(line, error);
        if (!ev) {
            err.line = n;
            err.message = error;
            return std::nullopt;
        }
        ev->line = n;
        events.push_back(std::move(*ev));
    }
    return events;
}

// Returns an empty string when the script exists and its arguments fit, and otherwise the reason.
std::string check_call(Event& call) {
    const rt::Params* params = rt::registry().script_params(call.name);
    if (!params) return "unknown script " + quote(call.name);
    std::string why = rt::check_args(*params, call.args);
    if (why.empty()) return {};
    return "script " + quote(call.name) + " takes " + rt::describe_params(*params) + ": " + why;
}

std::string run_call(const Event& call, bool& ok) {
    ok = false;
    const rt::Script* fn = rt::registry().script(call.name);
    if (!fn) return "unknown script " + quote(call.name);
    // The check gets a copy because the event is const here. The printed arguments and the ones
    // passed to the script both come from this copy.
    Event checked = call;
    std::string error = check_call(checked);
    if (!error.empty()) return error;
    std::string shown = call.name + "(";
    for (size_t i = 0; i < checked.args.size(); ++i) shown += (i ? ", " : "") + rt::value_to_string(checked.args[i]);
    shown += ")";
    // Says only that the script was found and its arguments fit. Whether the script itself
    // reported a failure is for the caller to read from the returned line.
    ok = true;
    return shown + " = " + rt::value_to_string((*fn)(checked.args));
}

}  // namespace scenario
