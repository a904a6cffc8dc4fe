// Start-up, frames, presentation, screenshots and context loss.

#include "platform/gfx/internal.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace gfx {

namespace detail {

// Keeps the one state shared by the whole drawing layer and takes it through start-up, frames,
// read-back and rebuilding. init makes the device, then the built-in formats and the fixed shader.
// In a frame, begin_frame aims drawing at the application surface, begin_gui turns to the screen
// and lays that surface over it, and present shows the result. Each phase change flushes and pops
// pushed targets before it binds the new target and resets the render state. Both init and
// shutdown replace the state as a whole, carrying over little more than the log sink.
Gfx& g() {
    static Gfx state;
    return state;
}

void log(const std::string& text) {
    if (g().log) g().log(text);
    else std::fprintf(stderr, "gfx: %s\n", text.c_str());
}

// Ids count up from 1 and are not reused until init or shutdown replaces the state.
int new_id() { return g().next_id++; }

namespace {

std::string default_shader_dir() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        // The path copies the string, so SDL's buffer can be freed at once. SDL ends it with a
        // separator, which the first parent_path below only strips: /src/build/ becomes
        // /src/build, then /src.
        fs::path b(base);
        SDL_free(base);
        candidates.push_back(b / "assets" / "shaders");
        candidates.push_back(b / "shaders");
        // A build folder inside the source tree (build/ beside shaders/).
        candidates.push_back(b.parent_path().parent_path() / "shaders");
    }
    // A development build run from anywhere still finds the source tree's shaders.
    candidates.push_back(fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
                         "shaders");
    // With an error code, exists reports an unreadable folder as false instead of throwing.
    std::error_code ec;
    for (const fs::path& p : candidates)
        if (fs::exists(p / "fixed.glsl", ec)) return p.string();
    // Nothing was found; the last candidate is still returned so that init's error can name a
    // folder.
    return candidates.back().string();
}

void pop_all_targets() {
    while (surface_reset_target()) {
    }
}

Size application_surface_wanted() {
    Gfx& s = g();
    // Both sides must be positive, otherwise the drawable decides, raised to at least 1 x 1 for a
    // window with no area.
    if (s.app_size_req.w > 0 && s.app_size_req.h > 0) return s.app_size_req;
    Size d = drawable_size();
    return {std::max(d.w, 1), std::max(d.h, 1)};
}

void ensure_application_surface() {
    Gfx& s = g();
    Size want = application_surface_wanted();
    if (s.app_surface >= 0 && surface_exists(s.app_surface) &&
        surface_width(s.app_surface) == want.w && surface_height(s.app_surface) == want.h)
        return;
    // A resize keeps the id, so handles the game holds stay valid, but the old picture is gone.
    if (s.app_surface < 0) s.app_surface = new_id();
    else release_surface(s.app_surface);
    if (!make_surface(s.app_surface, want.w, want.h))
        log("the application surface cannot be made");
}

}  // namespace

}  // namespace detail

using namespace detail;

bool init(const InitOptions& opt) {
    if (g().up) shutdown();
    Gfx& s = g();
    // The sink may be set before init, so it is carried over the reset; other settings made
    // earlier return to their defaults.
    auto sink = s.log;
    s = Gfx{};
    s.log = sink;
    s.backend = opt.backend;
    s.shader_dir = opt.shader_dir.empty() ? default_shader_dir() : opt.shader_dir;
    if (opt.backend == Backend::gl) {
        std::string err;
        s.dev = make_gl_device(opt, err);
        if (!s.dev) {
            s.error = err;
            return false;
        }
    } else {
        s.dev = make_null_device();
        s.null_size = {std::max(opt.width, 1), std::max(opt.height, 1)};
    }
    s.renderer = s.dev->name();
    // Set before the shader loads, because shutdown does nothing while up is false and could not
    // clean up a failed start.
    s.up = true;
    install_builtin_formats();
    // The null backend draws nothing and may run without the shader.
    if (!load_fixed_shader() && opt.backend == Backend::gl) {
        // Built before shutdown, which clears shader_dir, and stored after it in the fresh state.
        std::string err = "the fixed-function shader is missing or does not compile (folder " +
                          s.shader_dir + ")";
        shutdown();
        g().error = err;
        return false;
    }
    apply_target();
    reset_state();
    return true;
}

void shutdown() {
    Gfx& s = g();
    if (!s.up) return;
    auto sink = s.log;
    // Kept so that last_error() still answers after the layer is down.
    std::string err = s.error;
    // The device goes with its context; the objects on it need no one-by-one release.
    s.dev.reset();
    s = Gfx{};
    s.log = sink;
    s.error = err;
}

bool initialised() { return g().up; }
Backend backend() { return g().backend; }
bool is_gles() { return g().dev && g().dev->gles(); }
const std::string& renderer_name() { return g().renderer; }
const std::string& last_error() { return g().error; }
void set_log_sink(std::function<void(const std::string&)> sink) { g().log = std::move(sink); }
void* native_window() { return g().dev ? g().dev->window() : nullptr; }

Size drawable_size() {
    Gfx& s = g();
    if (!s.up) return {};
    if (s.backend == Backend::null) return s.null_size;
    return s.dev->drawable();
}

void set_null_drawable_size(int w, int h) { g().null_size = {std::max(w, 1), std::max(h, 1)}; }

void set_background_colour(int colour) { g().background = colour; }

void begin_frame() {
    Gfx& s = g();
    if (!s.up) return;
    // Leftover drawing goes out before the counters are cleared, so it does not count towards the
    // new frame.
    flush();
    s.stats = {};
    s.dev->invalidate_state();
    pop_all_targets();
    ensure_application_surface();
    // If the surface could not be made, the world phase draws straight to the screen.
    s.base_target = surface_exists(s.app_surface) ? s.app_surface : -1;
    s.target = s.base_target;
    apply_target();
    reset_state();
    clear(s.background, 1);
}

void begin_gui() {
    Gfx& s = g();
    if (!s.up) return;
    flush();
    pop_all_targets();
    // The base target is now the screen, so popping a pushed surface during the GUI phase does not
    // lead back to the application surface.
    s.base_target = -1;
    s.target = -1;
    apply_target();
    reset_state();
    Size d = drawable_size();
    // The view may differ from the drawable: a 550 x 980 GUI on 1100 x 1960 pixels makes each unit
    // two pixels wide.
    Size gui = s.gui_size.w > 0 && s.gui_size.h > 0 ? s.gui_size : d;
    set_ortho(0, 0, gui.w, gui.h);
    clear(BLACK, 1);
    if (s.app_auto && surface_exists(s.app_surface)) {
        // Blending in the world phase can leave alpha below 1 in the surface; a plain copy keeps
        // the black clear from showing through.
        set_blend_enable(false);
        draw_surface_stretched(s.app_surface, 0, 0, gui.w, gui.h);
        set_blend_enable(true);
    }
}

void end_frame() {
    if (!g().up) return;
    flush();
}

void present() {
    if (!g().up) return;
    flush();
    g().dev->present();
}

int application_surface() { return g().app_surface; }
// Negative sizes become 0, which means follow the drawable. The change takes effect at the next
// begin_frame.
void set_application_surface_size(int w, int h) { g().app_size_req = {std::max(w, 0), std::max(h, 0)}; }
void set_application_surface_draw(bool automatic) { g().app_auto = automatic; }
void set_gui_size(int w, int h) { g().gui_size = {std::max(w, 0), std::max(h, 0)}; }

namespace detail {

bool read_target_pixels(std::uint32_t fbo, int w, int h, Bytes& out) {
    Gfx& s = g();
    out.clear();
    if (w <= 0 || h <= 0) return false;
    // Pending draws belong in the picture and must reach the old target before another is bound.
    flush();
    // The device's rows land in a buffer kept from the last read, so that a read every
    // frame allocates nothing.
    Bytes& raw = s.read_raw;
    raw.resize(size_t(w) * h * 4);
    s.dev->target_bind(fbo, w, h);
    bool ok = s.dev->read_pixels(w, h, raw.data());
    // Bound again before the result is checked, so a failed read also leaves drawing where it was.
    apply_target();
    if (!ok) return false;
    // GL's rows run bottom first; pictures run top first.
    out.resize(raw.size());
    size_t row = size_t(w) * 4;
    // With h 4, output row 0 comes from device row 3 and row 3 from device row 0.
    for (int y = 0; y < h; ++y) std::copy_n(raw.data() + size_t(h - 1 - y) * row, row, out.data() + size_t(y) * row);
    return true;
}

Bytes read_target_pixels(std::uint32_t fbo, int w, int h) {
    Bytes out;
    read_target_pixels(fbo, w, h, out);
    return out;
}

}  // namespace detail

void read_frame_pixels(Bytes& out) {
    Gfx& s = g();
    out.clear();
    if (!s.up || s.backend == Backend::null) return;
    Size d = drawable_size();
    if (!detail::read_target_pixels(0, d.w, d.h, out)) return;
    // The back buffer's alpha is whatever blending left in it (a half-transparent sprite
    // lowers it), but the screen shows no transparency: the picture is opaque.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

Bytes read_frame_pixels() {
    Bytes out;
    read_frame_pixels(out);
    return out;
}

bool save_frame_png(const std::string& path) {
    Bytes px = read_frame_pixels();
    // Also the way out for the null backend, which has no picture to save.
    if (px.empty()) return false;
    Size d = drawable_size();
    return png_write(path, d.w, d.h, px);
}

bool rebuild_gpu_objects(bool new_context) {
    Gfx& s = g();
    if (!s.up) return false;
    // The batch must go out while the textures it uses still exist.
    flush();
    pop_all_targets();
    // With a new context the old objects go along with the old one.
    if (!new_context) destroy_device_objects();
    lose_surfaces();
    // The surfaces are lost, so drawing falls back to the screen; the next begin_frame makes the
    // application surface again under its old id.
    s.target = s.base_target = -1;
    std::string err;
    if (!s.dev->restart(new_context, err)) {
        s.error = "context rebuild failed: " + err;
        log(s.error);
        return false;
    }
    upload_textures();
    upload_buffers();
    upload_shaders();
    apply_target();
    reset_state();
    return true;
}

const FrameStats& frame_stats() { return g().stats; }

void finish() {
    Gfx& s = g();
    if (!s.up) return;
    flush();
    s.dev->finish();
}

// An empty function turns marks off. init and shutdown drop the observer, so it has to be set
// again after them.
void set_pass_observer(std::function<void(const char*)> observer) { g().pass_observer = std::move(observer); }

void mark_pass(const char* name) {
    Gfx& s = g();
    // A mark does not flush: quads still batched reach the GPU after this call unless the observer
    // flushes them.
    if (s.pass_observer) s.pass_observer(name);
}

}  // namespace gfx
