/*
 * Opens an SDL window with a desktop GL 3.3 core or GLES 3.0 context by trying combinations until
 * one works. For each video driver and each API allowed, open sets the attributes, creates a
 * window and has make_context create the context and load the entry points. A failed attempt is
 * undone before the next, and its reason is added to the final error. recreate replaces the
 * context but keeps the window and the API.
 */
#include "platform/gfx/context.hpp"

#include "platform/gfx/gfx.hpp"

#include <glad/gl.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace gfx::detail {

namespace {

// Glad returns 0 when loading fails. The version is checked as well, since a driver may give
// another one than was asked for: desktop 3.2 is refused, 4.1 accepted.
bool load_entry_points(bool gles) {
    auto loader = reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress);
    int version = gles ? gladLoadGLES2(loader) : gladLoadGL(loader);
    if (version == 0) return false;
    int major = GLAD_VERSION_MAJOR(version), minor = GLAD_VERSION_MINOR(version);
    return gles ? major >= 3 : (major > 3 || (major == 3 && minor >= 3));
}

// SDL reads these when the window and context are created, so they must be set before either. The
// reset drops what an earlier attempt left behind.
void set_attributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// Headless runs prefer SDL's offscreen driver (EGL pbuffers, no display server); when the
// caller already chose a driver through the environment, that choice stands.
bool init_video(bool offscreen, bool try_offscreen_driver) {
    if (offscreen && try_offscreen_driver && !std::getenv("SDL_VIDEODRIVER") &&
        !SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

GlContext::~GlContext() { close(); }

// Works on the existing window_. On failure context_ is null again and the window is left for the
// caller to destroy or keep.
bool GlContext::make_context(bool gles, std::string& err) {
    context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
    if (!context_) {
        err = SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_) != 0 ||
        !load_entry_points(gles)) {
        err = std::string("GL ") + (gles ? "ES 3.0" : "3.3 core") + " entry points missing";
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    gles_ = gles;
    // The swap interval belongs to the current context, so it is set again for each new one.
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    return true;
}

bool GlContext::open(const InitOptions& opt, std::string& err) {
    close();
    vsync_ = opt.vsync && !opt.offscreen;
    std::vector<bool> apis;
    // Desktop GL comes first when both APIs are allowed.
    if (opt.api != ContextApi::gles30) apis.push_back(false);
    if (opt.api != ContextApi::gl33) apis.push_back(true);
    std::string why;
    // First the preferred video driver, then SDL's default one with a hidden window.
    for (int pass = 0; pass < 2 && !context_; ++pass) {
        if (pass == 1 && !opt.offscreen) break;
        if (!init_video(opt.offscreen, pass == 0)) {
            why += std::string(" video: ") + SDL_GetError();
            continue;
        }
        sdl_video_ = true;
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= opt.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        if (opt.resizable && !opt.offscreen) flags |= SDL_WINDOW_RESIZABLE;
        for (bool gles : apis) {
            set_attributes(gles);
            window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, opt.width, opt.height, flags);
            if (!window_) {
                why += std::string(" window: ") + SDL_GetError();
                continue;
            }
            std::string e;
            if (make_context(gles, e)) break;
            why += " context: " + e;
            // The window was made with this API's attributes, so the next API needs a new one.
            SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
            window_ = nullptr;
        }
        // SDL picks its video driver at initialization, so the subsystem has to be shut down
        // before the second pass can get another.
        if (!context_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            sdl_video_ = false;
        }
    }
    if (!context_) {
        err = "no GL 3.3 core or GLES 3.0 context:" + why;
        return false;
    }
    return true;
}

// Goes in reverse order of creation. The members are reset, so calling it again, as open and the
// destructor may, does nothing more.
void GlContext::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    context_ = nullptr;
    window_ = nullptr;
    if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdl_video_ = false;
}

// GL objects are lost with the old context, so the caller has to make them again. After a failure
// the window remains and another call may succeed.
bool GlContext::recreate(std::string& err) {
    if (!window_) {
        err = "no window";
        return false;
    }
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    set_attributes(gles_);
    return make_context(gles_, err);
}

void GlContext::swap() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// The size is in pixels, which on a high-DPI display can exceed the window's size in screen units.
Size GlContext::drawable() const {
    Size s;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &s.w, &s.h);
    return s;
}

}  // namespace gfx::detail
