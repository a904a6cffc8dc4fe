#include "scenario/platform_glue.hpp"

#include "platform/app/app.hpp"
#include "platform/runtime/runtime.hpp"

namespace scenario::glue {

bool start_platform(const Options& opt, std::string& error) {
    app::set_frame_seconds(1.0 / 60.0);
    return true;
}

void start_game() {
    rt::Runtime& r = rt::runtime();
    r.start(0);
}

void apply_input(const Event& ev) {}

void run_frame() { app::run_frame(); }

bool save_frame_png(const std::string& file) { return false; }

void stop_platform() {}

}  // namespace scenario::glue
