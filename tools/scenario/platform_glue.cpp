#include "scenario/platform_glue.hpp"

#include "core/numbers.hpp"
#include "platform/app/app.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/io/http.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace scenario::glue {

namespace {
// Longer than any request's own time-out, which ends the wait first.
constexpr double HTTP_WAIT_SECONDS = 3700;
bool g_time_fixed = false;
std::string g_temp_data_dir;  // removed again when the run ends

// A fresh folder under the system's temporary folder, so a run without --data never
// touches the player's own save.
std::string make_temp_data_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brevonia-scenario-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}
}  // namespace

bool start_platform(const Options& opt, std::string& error) {
    app::set_step_rate(60);
    std::string data = opt.data_dir.empty() ? make_temp_data_dir() : opt.data_dir;
    if (opt.data_dir.empty()) g_temp_data_dir = data;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (data.empty() || !std::filesystem::is_directory(data)) {
        error = "cannot make the data folder '" + data + "'";
        return false;
    }
    if (!opt.assets_dir.empty() && !std::filesystem::is_directory(opt.assets_dir)) {
        error = "no assets folder '" + opt.assets_dir + "'";
        return false;
    }
    sys::set_os_type(*sys::os_type_from_name(opt.platform));
    sys::set_display_size(opt.width, opt.height);
    sys::random_set_seed(opt.seed);
    sys::pin_randomize_seed(opt.seed);
    g_time_fixed = !opt.time.empty();
    if (g_time_fixed) {
        int y, mo, d, h, mi, s;
        std::sscanf(opt.time.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
        sys::set_fixed_time(sys::date_create_datetime(y, mo, d, h, mi, s));
    }
    // Headless: an offscreen context only when pictures are wanted, simulated sound and the
    // scripted input source. The window starts at the display's size; a desktop start-up
    // then asks for its own window rectangle.
    app::Options a;
    a.data_dir = data;
    a.assets_dir = opt.assets_dir;
    a.gl = opt.gl;
    a.offscreen = true;
    a.real_audio = false;
    a.sdl_input = false;
    a.width = opt.width;
    a.height = opt.height;
    input::reset();
    // Every run is a fresh device: the kits' stand-ins have recorded nothing yet and no
    // dialog of an earlier run in this process is still waiting.
    kits::reset();
    sys::clear_dialogs();
    if (!app::start_platform(a, error)) return false;
    return true;
}

void start_game() { rt::runtime().start(0); }

void apply_input(const Event& ev) {
    if (ev.verb == Verb::reply) {
        const int id = ev.last ? sys::newest_dialog() : to_int(ev.numbers[0]);
        sys::answer_dialog(id, ev.numbers[1], ev.name);
        return;
    }
    auto num = [&](size_t i, double fallback = 0) { return i < ev.numbers.size() ? ev.numbers[i] : fallback; };
    const int code = to_int(num(0));
    switch (ev.verb) {
    case Verb::press: input::script::press(num(0), num(1), to_int(num(2))); break;
    case Verb::move: input::script::move(num(0), num(1), to_int(num(2))); break;
    case Verb::release: input::script::release(to_int(num(0))); break;
    case Verb::key_down: input::script::key_down(code); break;
    case Verb::key_up: input::script::key_up(code); break;
    case Verb::pad_down: input::script::pad_down(static_cast<input::PadButton>(code)); break;  // range checked by the parser
    case Verb::pad_up: input::script::pad_up(static_cast<input::PadButton>(code)); break;
    case Verb::axis: {
        input::PadAxis a;
        if (input::pad_axis_by_name(ev.name, a)) input::script::axis(a, num(0));
        break;
    }
    case Verb::tilt: input::script::tilt(num(0), num(1), num(2)); break;
    default: break;
    }
}

void run_frame() {
    app::run_frame();
    // Every web request of this frame is answered (or has failed, its time-out bounding the
    // wait) before the next frame, which delivers the reply: a reply lands on the same frame
    // however loaded the machine is.
    io::http_wait_all(HTTP_WAIT_SECONDS);
    // The fixed clock moves by the step of the step rate (1/120 s in the VR mode).
    if (g_time_fixed) sys::advance_fixed_time(app::frame_seconds());
}

void present() { app::present(); }

bool save_frame_png(const std::string& file) { return gfx::save_frame_png(file); }

void stop_platform() {
    rt::runtime().reset();
    app::stop_platform();
    io::unlock_data_dir();
    if (!g_temp_data_dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(g_temp_data_dir, ec);
        g_temp_data_dir.clear();
    }
}

}  // namespace scenario::glue
