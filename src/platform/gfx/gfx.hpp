#pragma once
// The drawing layer: start-up, frames, presentation and context loss.
//
// Two backends run the same calls: GL (desktop GL 3.3 core or GLES 3.0 through one code
// path) and null, which accepts every call and draws nothing. Everything the game can
// observe besides pixels (handles, sizes, text metrics, sprite data, the surface stack)
// behaves the same on both.
//
// A frame:
//   begin_frame()   target = the application surface (made or resized to fit), cleared to
//                   the background colour; every render state reset explicitly
//   ... world drawing ...
//   begin_gui()     target = the screen; the application surface is drawn over it unless
//                   its automatic drawing is off; the GUI orthographic view
//   ... GUI drawing ...
//   end_frame()     flushes what is pending
//   save_frame_png() (optional, for screenshots) then present()

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/mesh.hpp"
#include "platform/gfx/shader.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/gfx/state.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/gfx/text.hpp"
#include "platform/gfx/types.hpp"

#include <functional>
#include <string>

namespace gfx {

struct InitOptions {
    Backend backend = Backend::gl;
    ContextApi api = ContextApi::any;
    int width = 550;             // window size in screen points (portrait by default)
    int height = 980;
    std::string title = "Brevonia";
    bool offscreen = false;      // no visible window (headless runs: EGL pbuffer or a hidden window)
    bool vsync = true;
    bool resizable = true;
    std::string shader_dir;      // folder of the *.glsl files; empty: the first that exists of
                                 // <exe>/assets/shaders, <exe>/shaders, the source tree's shaders/
};

// Opens the window and context (GL) or nothing (null). False when no GL context can be made;
// the reason is in last_error(). Calling init twice shuts the first down.
bool init(const InitOptions& opt);
void shutdown();
bool initialised();
Backend backend();
bool is_gles();
const std::string& renderer_name();  // "null", or the GL vendor/renderer/version
const std::string& last_error();

// Where failures are reported (bad manifests, shader compile logs, missing files).
// Default: standard error.
void set_log_sink(std::function<void(const std::string&)> sink);

// The SDL_Window* of the GL backend as an opaque pointer (null for the null backend and
// before init), for the input and window code of the platform.
void* native_window();

// Size of the drawable in pixels (GL: the window's back buffer; null: the size given at init).
Size drawable_size();
// The null backend has no window; the app tells it the size it pretends to have.
void set_null_drawable_size(int w, int h);

// --- frames ---
void set_background_colour(int colour);
void begin_frame();
void begin_gui();
void end_frame();
void present();

// The application surface: the picture of the world phases, the drawable's size unless
// set otherwise. Its handle stays valid across frames; after a context loss it is made again.
int application_surface();
void set_application_surface_size(int w, int h);  // 0, 0: follow the drawable
void set_application_surface_draw(bool automatic);
// The size of the GUI view set up by begin_gui (0, 0: the drawable's size).
void set_gui_size(int w, int h);

// The screen as drawn so far this frame (call after end_frame and before present), rows top
// first, RGBA, opaque (alpha 255) as the screen shows it. Empty with the null backend.
Bytes read_frame_pixels();
// The same into out, reusing its memory (a read every frame allocates nothing).
void read_frame_pixels(Bytes& out);
bool save_frame_png(const std::string& path);

// Context loss: drops every GPU object and makes them again from the bytes kept in memory
// (textures, vertex buffers, shaders, font atlases). With new_context the GL context itself
// is destroyed and made anew first, as after a phone's loss. Surfaces hold pictures that
// exist only on the GPU: they are lost (surface_exists() turns false), and the game makes
// them again when it finds them missing. Must not be called between surface_set_target and
// surface_reset_target; any pushed targets are popped first.
bool rebuild_gpu_objects(bool new_context);

// Counters of the current frame (reset by begin_frame).
struct FrameStats {
    int draw_calls = 0;   // GPU draws issued (batches flushed + vertex buffer draws)
    int batches = 0;      // 2D batches flushed
    int vertices = 0;
};
const FrameStats& frame_stats();

// Whether the fixed-function look draws with a program built for the state of the alpha
// test and the fog (on by default; the picture is the same, the general program tests both
// per fragment). Off only to measure what it saves.
void set_state_programs(bool on);

// Sends what is pending and waits until the GPU has run it (for timing a stretch of drawing).
void finish();

// Names where a stretch of the frame's drawing begins ("floor lights", "opaque", ...), for a
// profiler to time the stretches between marks. Without an observer a mark costs nothing.
void set_pass_observer(std::function<void(const char*)> observer);
void mark_pass(const char* name);

}  // namespace gfx
