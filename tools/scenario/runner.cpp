#include "scenario/runner.hpp"

#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/settings.hpp"
#include "game.hpp"
#include "platform/app/app.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/json.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "scenario/actor_calls.hpp"
#include "scenario/autopilot.hpp"
#include "scenario/platform_glue.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace scenario {

namespace {

bool parse_int(const std::string& s, long long& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// "FRAME:FILE" for --shot and --dump.
bool parse_frame_file(const std::string& s, std::pair<long long, std::string>& out) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    long long f;
    if (!parse_int(s.substr(0, colon), f) || f < 0) return false;
    out = {f, s.substr(colon + 1)};
    return true;
}

bool valid_time(const std::string& t) {
    int y, mo, d, h, mi, sec;
    char tail;
    if (std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6) return false;
    return sys::date_valid_datetime(y, mo, d, h, mi, sec);
}

}  // namespace

std::optional<Options> parse_args(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--gl") { o.gl = true; continue; }
        if (a.rfind("--", 0) != 0 || !value(v)) {
            if (error.empty()) error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
        long long n;
        if (a == "--data") o.data_dir = v;
        else if (a == "--assets") o.assets_dir = v;
        else if (a == "--frames") {
            if (!parse_int(v, n) || n < 0) { error = "--frames needs a whole number >= 0, got '" + v + "'"; return std::nullopt; }
            o.frames = n;
        } else if (a == "--seed") {
            if (!parse_int(v, n) || n < 0 || n > 0xffffffffLL) { error = "--seed needs a whole number, got '" + v + "'"; return std::nullopt; }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--size") {
            int w, h;
            char tail;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WxH, got '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--platform") {
            if (!sys::os_type_from_name(v)) { error = "--platform is desktop, ios or android"; return std::nullopt; }
            o.platform = v;
        } else if (a == "--time") {
            if (!valid_time(v)) { error = "--time needs \"YYYY-MM-DD hh:mm:ss\", got '" + v + "'"; return std::nullopt; }
            o.time = v;
        } else if (a == "--input") o.input_file = v;
        else if (a == "--save") o.save_file = v;
        else if (a == "--shot" || a == "--dump") {
            std::pair<long long, std::string> ff;
            if (!parse_frame_file(v, ff)) { error = a + " needs FRAME:FILE, got '" + v + "'"; return std::nullopt; }
            if (a == "--shot") { o.shots.push_back(ff); o.gl = true; }
            else o.dumps.push_back(ff);
        } else if (a == "--call") o.calls.push_back(v);
        else if (a == "--setting") {
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) { error = "--setting needs NAME=VALUE"; return std::nullopt; }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

nlohmann::json dump_state(long long frame) {
    rt::Runtime& r = rt::runtime();
    rt::Registry& reg = rt::registry();
    nlohmann::json out;
    out["frame"] = frame;
    nlohmann::json counts = nlohmann::json::object();
    for (int k = 0; k < r.kind_count(); ++k) {
        if (!r.kind_info(k)) continue;
        int exact = 0;
        r.for_each(k, [&](rt::Instance& i) { exact += i.kind() == k; });
        counts[r.kind_name(k)] = exact;
    }
    out["instances"] = counts;
    nlohmann::json globals = nlohmann::json::object();
    for (const auto& [name, get] : reg.globals()) globals[name] = get();
    out["globals"] = globals;
    nlohmann::json objects = nlohmann::json::object();
    for (const auto& [kind, fields] : reg.fields()) {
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
    if (auto pilot = autopilot::dump(); !pilot.is_null()) out["autopilot"] = pilot;
    return out;
}

bool set_value(const std::string& name, double value, std::string& error) {
    rt::Registry& reg = rt::registry();
    size_t dot = name.find('.');
    if (dot == std::string::npos) {
        const auto* set = reg.global_setter(name);
        if (!set) { error = "no number global '" + name + "'"; return false; }
        (*set)(value);
        return true;
    }
    rt::Runtime& r = rt::runtime();
    int kind = r.kind_by_name(name.substr(0, dot));
    const auto* set = kind < 0 ? nullptr : reg.field_setter(kind, name.substr(dot + 1));
    if (!set) { error = "no number field '" + name + "'"; return false; }
    rt::Instance* inst = r.first(kind);
    if (!inst) { error = "no instance of " + name.substr(0, dot); return false; }
    (*set)(*inst, value);
    return true;
}

namespace {

int fail(const std::string& message) {
    std::cerr << "brevonia-scenario: " << message << "\n";
    return 2;
}

bool write_text_file(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

// The runner's own script "set NAME VALUE".
void register_runner_scripts() {
    rt::registry().add_script("set", [](const std::vector<rt::Value>& args) -> rt::Value {
        std::string error;
        if (args.size() != 2 || !std::holds_alternative<double>(args[1])) {
            std::cerr << "brevonia-scenario: set needs NAME NUMBER\n";
            return rt::Value(0.0);
        }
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
    std::ifstream f(file, std::ios::binary);
    if (!f) { error = "cannot read save text '" + file + "'"; return false; }
    std::stringstream ss;
    ss << f.rdbuf();
    auto parsed = nlohmann::json::parse(ss.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) { error = "--save needs a JSON object in '" + file + "'"; return false; }
    encode(ss.str(), SAVE_FILE);
    return true;
}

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
    std::cout << line << std::endl;
    return true;
}

}  // namespace

int run(const std::vector<std::string>& args) {
    std::string error;
    auto opt = parse_args(args, error);
    if (!opt) return fail(error);

    std::vector<Event> events;
    if (!opt->input_file.empty()) {
        std::ifstream f(opt->input_file, std::ios::binary);
        if (!f) return fail("cannot read input script '" + opt->input_file + "'");
        std::stringstream ss;
        ss << f.rdbuf();
        ParseError perr;
        auto parsed = parse_script(ss.str(), perr);
        if (!parsed) return fail(opt->input_file + ":" + std::to_string(perr.line) + ": " + perr.message);
        events = std::move(*parsed);
    }
    std::vector<Event> calls;
    for (const std::string& c : opt->calls) {
        auto ev = parse_call(c, error);
        if (!ev) return fail("--call \"" + c + "\": " + error);
        calls.push_back(std::move(*ev));
    }

    game::setup();
    register_runner_scripts();
    register_actor_calls(rt::registry());
    autopilot::reset();
    autopilot::register_script();
    for (const auto& [name, value] : opt->settings)
        if (!set_setting(name, value)) return fail("--setting: unknown setting '" + name + "'");
    if (!glue::start_platform(*opt, error)) {
        glue::stop_platform();
        return fail(error);
    }
    if (!opt->save_file.empty() && !write_save(opt->save_file, error)) {
        glue::stop_platform();
        return fail(error);
    }
    glue::start_game();
    for (const Event& c : calls)
        if (!do_call(c)) { glue::stop_platform(); return 3; }

    auto write_outputs = [&](long long frame) {
        for (const auto& [f, file] : opt->dumps)
            if (f == frame && !write_text_file(file, dump_state(frame).dump(2) + "\n"))
                std::cerr << "brevonia-scenario: cannot write " << file << "\n";
        for (const auto& [f, file] : opt->shots)
            if (f == frame && !glue::save_frame_png(file))
                std::cerr << "brevonia-scenario: cannot write " << file << "\n";
    };
    write_outputs(0);
    size_t next = 0;
    int status = 0;
    for (long long frame = 1; frame <= opt->frames; ++frame) {
        // Script events of this frame reach the game before its step.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const Event& ev = events[next];
            if (ev.verb == Verb::call) {
                if (!do_call(ev)) status = 3;
            } else {
                glue::apply_input(ev);
            }
        }
        autopilot::before_frame(frame);
        glue::run_frame();
        write_outputs(frame);
        glue::present();
        // The autopilot done or stuck ends the run; what was asked for later frames shows
        // the end state.
        if (autopilot::state() == autopilot::State::done || autopilot::state() == autopilot::State::stuck) {
            for (auto& outs : {&opt->dumps, &opt->shots})
                for (auto& [f, file] : *outs)
                    if (f > frame) f = frame;
            write_outputs(frame);
            if (autopilot::state() == autopilot::State::stuck) status = 4;
            break;
        }
    }
    // Frames used up before the target counts as stuck, never as a success.
    if (autopilot::state() == autopilot::State::running) {
        std::cout << "autopilot: out of frames " << autopilot::dump().dump() << std::endl;
        status = 4;
    }
    glue::stop_platform();
    return status;
}

}  // namespace scenario
