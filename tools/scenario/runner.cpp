/*
 * Turns a command line into one headless run of the game and an exit status. run() checks the
 * options, the input script and the call arguments before it starts the platform, then makes the
 * start-up calls and steps the frames. A frame takes its script events, the autopilot and the game
 * step in that order, and then writes its dumps and shots. The exit status is 0 for success, 2 for
 * a setup or output error, 3 for a failed call, 4 for an autopilot that did not reach its end, and
 * 128 plus the number for a signal.
 */
#include "scenario/runner.hpp"
#include "core/script_args.hpp"

#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/settings.hpp"
#include "game.hpp"
#include "platform/app/app.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "scenario/actor_calls.hpp"
#include "scenario/autopilot.hpp"
#include "scenario/platform_glue.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace scenario {

namespace {

// The second test makes sure the whole text was used: "12x" stops at the x and is refused. Empty
// text, a leading "+" and a value too large for long long fail too, while "-5" passes, so callers
// check the sign themselves.
bool parse_int(const std::string& s, long long& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Exactly `digits` decimal digits from s[at]: no sign, no blanks, no overflow.
bool fixed_digits(const std::string& s, size_t at, size_t digits, int& out) {
    // The length is tested before any character is read. On a later failure out may hold the
    // digits read so far, so callers use it only after a true result.
    if (at + digits > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// "WxH" with 1 to 4 digits each.
bool parse_size(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    // For "1080x1920" x is 4 and 9 - 4 - 1 = 4 characters follow, so both sides fit. A second "x"
    // gets past this line but fails as a non-digit below.
    if (x == std::string::npos || x == 0 || x > 4 || s.size() - x - 1 == 0 || s.size() - x - 1 > 4) return false;
    return fixed_digits(s, 0, x, w) && fixed_digits(s, x + 1, s.size() - x - 1, h);
}

// "FRAME:FILE" for --shot and --dump.
bool parse_frame_file(const std::string& s, std::pair<long long, std::string>& out) {
    size_t colon = s.find(':');
    // The split is at the first colon, so the file name may hold more of them: "10:a:b.png" gives
    // frame 10 and file "a:b.png". An empty file name is refused. Frame 0 is allowed and means the
    // state before the first step.
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    long long f;
    if (!parse_int(s.substr(0, colon), f) || f < 0) return false;
    out = {f, s.substr(colon + 1)};
    return true;
}

// "YYYY-MM-DD hh:mm:ss" exactly, and a real date and time.
bool valid_time(const std::string& t) {
    int y, mo, d, h, mi, sec;
    // The length goes first because the separator tests read up to index 16. With the separators
    // fixed, the digit groups start at 0, 5, 8, 11, 14 and 17.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
    if (!fixed_digits(t, 0, 4, y) || !fixed_digits(t, 5, 2, mo) || !fixed_digits(t, 8, 2, d) ||
        !fixed_digits(t, 11, 2, h) || !fixed_digits(t, 14, 2, mi) || !fixed_digits(t, 17, 2, sec))
        return false;
    return sys::date_valid_datetime(y, mo, d, h, mi, sec);
}

}  // namespace

// Options are read left to right. A repeated single-value option keeps its last value, while
// --shot, --dump, --call and --setting add to their lists in the order given.
std::optional<Options> parse_args(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read that
        // value as an option. It fills error itself when the command line ends here.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        std::string v;
        // The one option without a value, so it must be handled before value() would swallow the
        // argument after it.
        if (a == "--gl") { o.gl = true; continue; }
        if (a.rfind("--", 0) != 0 || !value(v)) {
            // A missing value has already left its own message in error; this one is for an
            // argument that does not start with "--".
            if (error.empty()) error = "unknown argument " + quote(a);
            return std::nullopt;
        }
        long long n;
        if (a == "--data") o.data_dir = v;
        else if (a == "--assets") o.assets_dir = v;
        else if (a == "--frames") {
            if (!parse_int(v, n) || n < 0) { error = "--frames needs a whole number >= 0, got " + quote(v); return std::nullopt; }
            o.frames = n;
        } else if (a == "--seed") {
            // parse_int reads a wider type than the seed's, so a number above 4294967295 is seen
            // and refused here instead of wrapping in the cast.
            if (!parse_int(v, n) || n < 0 || n > 0xffffffffLL) { error = "--seed needs a whole number, got " + quote(v); return std::nullopt; }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--size") {
            int w, h;
            // parse_size lets up to four digits through, so "9999x10" parses and is refused by
            // these limits.
            if (!parse_size(v, w, h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WxH (16 to 8192 each), got " + quote(v);
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--platform") {
            if (!sys::os_type_from_name(v)) { error = "--platform is desktop, ios or android"; return std::nullopt; }
            o.platform = v;
        } else if (a == "--time") {
            if (!valid_time(v)) { error = "--time needs \"YYYY-MM-DD hh:mm:ss\", got " + quote(v); return std::nullopt; }
            o.time = v;
        } else if (a == "--input") o.input_file = v;
        else if (a == "--save") o.save_file = v;
        else if (a == "--shot" || a == "--dump") {
            std::pair<long long, std::string> ff;
            if (!parse_frame_file(v, ff)) { error = a + " needs FRAME:FILE, got " + quote(v); return std::nullopt; }
            // A shot switches to the GL backends by itself, without --gl. A dump leaves the choice
            // of backend alone.
            if (a == "--shot") { o.shots.push_back(ff); o.gl = true; }
            else o.dumps.push_back(ff);
        } else if (a == "--call") o.calls.push_back(v);
        else if (a == "--setting") {
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) { error = "--setting needs NAME=VALUE"; return std::nullopt; }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown argument " + quote(a);
            return std::nullopt;
        }
    }
    // A frame that the run never reaches would silently write nothing.
    for (const auto* list : {&o.shots, &o.dumps})
        for (const auto& [f, file] : *list)
            if (f > o.frames) {
                // This check waits until the whole command line is read, because --frames may come
                // after the --shot or --dump it limits.
                error = "frame " + std::to_string(f) + " of " + quote(file) + " is after the last frame (--frames " +
                        std::to_string(o.frames) + ")";
                return std::nullopt;
            }
    return o;
}

// Reads the live runtime and changes nothing in it. The counts include kinds with no instance as
// 0, while "objects" leaves such kinds out.
nlohmann::json dump_state(long long frame) {
    rt::Runtime& r = rt::runtime();
    rt::Registry& reg = rt::registry();
    nlohmann::json out;
    out["frame"] = frame;
    nlohmann::json counts = nlohmann::json::object();
    for (int k = 0; k < r.kind_count(); ++k) {
        if (!r.kind_info(k)) continue;
        int exact = 0;
        // Adds 1 only when the instance's own kind is k, so that an instance visited under another
        // kind as well is not counted there.
        r.for_each(k, [&](rt::Instance& i) { exact += i.kind() == k; });
        counts[r.kind_name(k)] = exact;
    }
    out["instances"] = counts;
    nlohmann::json globals = nlohmann::json::object();
    for (const auto& [name, get] : reg.globals()) globals[name] = get();
    out["globals"] = globals;
    nlohmann::json objects = nlohmann::json::object();
    for (const auto& [kind, fields] : reg.fields()) {
        // A kind's fields are read from its first instance alone, which is why this suits
        // singleton kinds.
        rt::Instance* inst = r.first(kind);
        if (!inst) continue;
        nlohmann::json obj = nlohmann::json::object();
        for (const auto& [field, get] : fields) obj[field] = get(*inst);
        objects[r.kind_name(kind)] = obj;
    }
    out["objects"] = objects;
    nlohmann::json voices = nlohmann::json::array();
    for (const audio::VoiceInfo& v : audio::voices())
        voices.push_back({{"sound", v.sound},
                          {"gain", rt::json_number(v.gain)},
                          {"pitch", rt::json_number(v.pitch)},
                          {"position", rt::json_number(v.position)},
                          {"loop", v.looping}});
    out["voices"] = voices;
    out["masterGain"] = rt::json_number(audio::master_gain());
    nlohmann::json dialogs = nlohmann::json::array();
    for (const sys::PendingDialog& d : sys::pending_dialogs()) {
        // Indexed by the numeric value of d.kind, so the names must stay in the order of that
        // enum, and a new dialog kind needs an entry here.
        static constexpr const char* KINDS[] = {"text_input", "message", "number_input"};
        dialogs.push_back({{"id", d.id}, {"kind", KINDS[static_cast<int>(d.kind)]}, {"text", d.text},
                           {"default", d.default_text}});
    }
    out["dialogs"] = dialogs;
    // The key is absent, not null, when the autopilot has nothing to report.
    if (auto pilot = autopilot::dump(); !pilot.is_null()) out["autopilot"] = pilot;
    return out;
}

bool set_value(const std::string& name, double value, std::string& error) {
    rt::Registry& reg = rt::registry();
    // The first dot decides: a name without one is a global, and "Kind.field" is split into the
    // kind before it and the field after it.
    size_t dot = name.find('.');
    if (dot == std::string::npos) {
        const auto* set = reg.global_setter(name);
        if (!set) { error = "no number global " + quote(name); return false; }
        (*set)(value);
        return true;
    }
    rt::Runtime& r = rt::runtime();
    int kind = r.kind_by_name(name.substr(0, dot));
    // An unknown kind gives a null setter without asking the registry, so it ends in the same "no
    // number field" error as an unknown field. An existing field whose kind has no instance gets
    // its own message below.
    const auto* set = kind < 0 ? nullptr : reg.field_setter(kind, name.substr(dot + 1));
    if (!set) { error = "no number field " + quote(name); return false; }
    rt::Instance* inst = r.first(kind);
    if (!inst) { error = "no instance of " + name.substr(0, dot); return false; }
    (*set)(*inst, value);
    return true;
}

namespace {

// SIGINT or SIGTERM: the run ends at the next frame boundary, so nothing is left half
// written, with the shell's status for the signal (128 + its number).
volatile std::sig_atomic_t g_signal = 0;
// Does no more than store the number, since little else is allowed in a signal handler. The frame
// loop in run() does the actual stopping.
void on_signal(int sig) { g_signal = sig; }

// Holds the two handlers for the length of a run and puts the previous ones back on every way out
// of the scope, so that run() can be called again in one process.
struct SignalGuard {
    struct sigaction old_int {}, old_term {};
    SignalGuard() {
        // Cleared before the handlers go in: a number left by an earlier run would stop this one
        // before its first frame.
        g_signal = 0;
        struct sigaction sa {};
        sa.sa_handler = on_signal;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGINT, &sa, &old_int);
        ::sigaction(SIGTERM, &sa, &old_term);
    }
    ~SignalGuard() {
        ::sigaction(SIGINT, &old_int, nullptr);
        ::sigaction(SIGTERM, &old_term, nullptr);
    }
};

// Prints the message and returns 2, so run() can report and leave in one statement.
int fail(const std::string& message) {
    std::cerr << "brevonia-scenario: " << message << "\n";
    return 2;
}

bool write_text_file(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    // Closed before the stream is tested, because the last buffered bytes are written here and a
    // full disk may show only now. A failed open also ends in false.
    f.close();
    return static_cast<bool>(f);
}

// A file the runner reads: a regular file of at most MAX_INPUT_BYTES (a device or a pipe
// could be endless). Empty with error set when it cannot be used; what names it there.
std::optional<std::string> read_input(const std::string& path, const std::string& what, std::string& error) {
    // stat() follows symbolic links, so a link to a regular file is accepted.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = what + " " + quote(path) + " is not a readable regular file";
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    // One byte more than the limit is asked for, which tells a file of exactly MAX_INPUT_BYTES
    // (accepted) from a longer one (refused) without reading the rest.
    std::string text(MAX_INPUT_BYTES + 1, '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags on a normal read, so only bad()
    // and a failed open count as errors.
    if (f.bad() || !f.is_open()) {
        error = "cannot read " + what + " " + quote(path);
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(f.gcount()));
    if (text.size() > MAX_INPUT_BYTES) {
        error = what + " " + quote(path) + " is larger than " + std::to_string(MAX_INPUT_BYTES) + " bytes";
        return std::nullopt;
    }
    return text;
}

// The runner's own script "set NAME VALUE".
void register_runner_scripts() {
    // Returns 1 or 0 instead of raising an error, so the failure has to be found in the result:
    // do_call() looks for the 0.
    rt::registry().add_script("set", {rt::either_arg(), arg::amount()}, [](const std::vector<rt::Value>& args) -> rt::Value {
        std::string error;
        if (!set_value(rt::value_text(args[0]), rt::value_number(args[1]), error)) {
            std::cerr << "brevonia-scenario: set: " << error << "\n";
            return rt::Value(0.0);
        }
        return rt::Value(1.0);
    });
}

// --save: the JSON progress text becomes the data folder's save, as the game itself would
// write it (missing keys take their defaults when it is loaded).
bool write_save(const std::string& file, std::string& error) {
    auto text = read_input(file, "save text", error);
    if (!text) return false;
    auto parsed = io::json_parse(*text);
    // Parsing only checks the text. What gets stored is the original text, not the parsed object
    // written out again.
    if (!parsed || !parsed->is_object()) { error = "--save needs a JSON object in " + quote(file); return false; }
    encode(*text, SAVE_FILE);
    return true;
}

// Runs one call and prints its result line, to standard output on success and to standard error on
// failure. It reads failure out of that line, so the format "name(args) = value" made by
// run_call() is part of the contract: a "set" line ending in " = 0" counts as failed.
bool do_call(const Event& ev) {
    bool ok = false;
    std::string line = run_call(ev, ok);
    // A "set" that found no such number fails the run like an unknown script.
    if (ok && ev.name == "set" && line.size() >= 4 && line.compare(line.size() - 4, 4, " = 0") == 0) ok = false;
    // The actor calls answer a refused request with a text starting "error: ".
    if (ok && line.find(" = \"error: ") != std::string::npos) ok = false;
    if (!ok) {
        std::cerr << "brevonia-scenario: " << line << "\n";
        return false;
    }
    // endl flushes, so the results of finished calls are already out if a later frame crashes.
    std::cout << line << std::endl;
    return true;
}

}  // namespace

// check_call() and run_call() look names up in the registry, so this must come before either is
// used.
void register_scripts() {
    game::setup();
    register_runner_scripts();
    register_actor_calls(rt::registry());
    autopilot::reset();
    autopilot::register_script();
}

// The order of the steps matters: parse, register, check, start the platform, take the lock, write
// the save, start the game. Once the platform start has been tried, each way out calls
// stop_platform() first.
int run(const std::vector<std::string>& args) {
    std::string error;
    auto opt = parse_args(args, error);
    if (!opt) return fail(error);

    std::vector<Event> events;
    const std::string input_name = quote(opt->input_file);
    if (!opt->input_file.empty()) {
        auto text = read_input(opt->input_file, "input script", error);
        if (!text) return fail(error);
        ParseError perr;
        auto parsed = parse_script(*text, perr);
        if (!parsed) return fail(input_name + ":" + std::to_string(perr.line) + ": " + perr.message);
        events = std::move(*parsed);
    }
    for (const Event& ev : events)
        if (ev.frame > opt->frames)
            return fail(input_name + ":" + std::to_string(ev.line) + ": frame " + std::to_string(ev.frame) +
                        " is after the last frame (--frames " + std::to_string(opt->frames) + ")");
    // Start-up calls are made once, before frame 1 and in command-line order, so they have no
    // frame to check against --frames.
    std::vector<Event> calls;
    for (const std::string& c : opt->calls) {
        auto ev = parse_call(c, error);
        if (!ev) return fail("--call " + quote(c) + ": " + error);
        calls.push_back(std::move(*ev));
    }

    register_scripts();
    // The scripts are registered now: check every call's arguments before anything runs.
    for (Event& c : calls)
        if (std::string why = check_call(c); !why.empty()) return fail("--call: " + why);
    for (Event& ev : events)
        if (ev.verb == Verb::call)
            if (std::string why = check_call(ev); !why.empty())
                return fail(input_name + ":" + std::to_string(ev.line) + ": " + why);
    for (const auto& [name, value] : opt->settings)
        if (!set_setting(name, value)) return fail("--setting: unknown setting " + quote(name));
    if (!glue::start_platform(*opt, error)) {
        // Stopped even though the start failed, so that whatever had come up before the error is
        // taken down too.
        glue::stop_platform();
        return fail(error);
    }
    // The same lock as the game's: a run on a folder that a game (or another run) uses
    // would tear its save.
    if (!io::lock_data_dir()) {
        glue::stop_platform();
        return fail(std::string(app::ALREADY_RUNNING) + " on " + quote(opt->data_dir) + " (" + io::last_error() + ")");
    }
    // Written after the lock is held and before start_game(), so the game starts with this save in
    // place.
    if (!opt->save_file.empty() && !write_save(opt->save_file, error)) {
        glue::stop_platform();
        return fail(error);
    }
    // Taken after the platform is up: the window layer installs handlers of its own that
    // only post a quit event, which a headless run never reads.
    SignalGuard signals;
    glue::start_game();
    for (const Event& c : calls)
        if (!do_call(c)) { glue::stop_platform(); return 3; }

    // An output that cannot be written ends the run: its caller would miss it.
    std::string unwritten;
    // Writes what was asked for exactly this frame and returns false once a file has failed. The
    // other files of the frame are still tried, and the last failed name is the one reported.
    auto write_outputs = [&](long long frame) {
        for (const auto& [f, file] : opt->dumps)
            if (f == frame && !write_text_file(file, dump_state(frame).dump(2) + "\n")) unwritten = file;
        for (const auto& [f, file] : opt->shots)
            if (f == frame && !glue::save_frame_png(file)) unwritten = file;
        return unwritten.empty();
    };
    auto cannot_write = [&] {
        glue::stop_platform();
        return fail("cannot write " + quote(unwritten));
    };
    // Frame 0 is the state after the start-up calls and before any step. With --frames 0 it is the
    // whole output.
    if (!write_outputs(0)) return cannot_write();
    // Index of the first event not yet applied. It only moves forward, so events run in script
    // order: one for frame 3 written below one for frame 5 is applied at frame 5. Events for frame
    // 0 are applied at frame 1.
    size_t next = 0;
    int status = 0;
    for (long long frame = 1; frame <= opt->frames; ++frame) {
        if (g_signal != 0) {
            std::cerr << "brevonia-scenario: stopped by signal " << g_signal << " before frame " << frame << "\n";
            // Copied before the shutdown, so a second signal meanwhile cannot change the status.
            // SIGINT is 2 and gives 130; SIGTERM is 15 and gives 143.
            const int sig = g_signal;
            glue::stop_platform();
            return 128 + sig;
        }
        // Script events of this frame reach the game before its step.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const Event& ev = events[next];
            if (ev.verb == Verb::call) {
                // Unlike a failed start-up call, a failed call here lets the run go on, so later
                // dumps are still written; the status keeps the failure.
                if (!do_call(ev)) status = 3;
            } else {
                glue::apply_input(ev);
            }
        }
        // After the script events, so the autopilot sees their effect, and before the step that
        // its own actions are meant for.
        autopilot::before_frame(frame);
        glue::run_frame();
        if (!write_outputs(frame)) return cannot_write();
        glue::present();
        // The autopilot done or stuck ends the run; what was asked for later frames shows
        // the end state.
        if (autopilot::state() == autopilot::State::done || autopilot::state() == autopilot::State::stuck) {
            // Outputs for later frames are moved to this one and written now. With "--dump
            // 600:end.json" and an autopilot done at frame 240, end.json holds frame 240. Files
            // already written for this frame are written again with the same state.
            for (auto& outs : {&opt->dumps, &opt->shots})
                for (auto& [f, file] : *outs)
                    if (f > frame) f = frame;
            if (!write_outputs(frame)) return cannot_write();
            if (autopilot::state() == autopilot::State::stuck) status = 4;
            break;
        }
    }
    // Frames used up before the target counts as stuck, never as a success.
    if (autopilot::state() == autopilot::State::running) {
        std::cout << "autopilot: out of frames " << autopilot::dump().dump() << std::endl;
        // Replaces a 3 from a failed call, as the stuck case above does: the autopilot's failure
        // wins.
        status = 4;
    }
    glue::stop_platform();
    return status;
}

}  // namespace scenario
