#pragma once
// The SDL window and its GL context (desktop GL 3.3 core or GLES 3.0).

#include "platform/gfx/types.hpp"

#include <string>

namespace gfx {
struct InitOptions;
}

namespace gfx::detail {

class GlContext {
public:
    ~GlContext();
    // Opens the window and makes a context current, trying what opt.api allows; loads the GL
    // entry points. False with err when nothing works.
    bool open(const InitOptions& opt, std::string& err);
    void close();
    // Destroys the context and makes a new one on the same window.
    bool recreate(std::string& err);
    void swap();
    Size drawable() const;
    void* window() const { return window_; }
    bool gles() const { return gles_; }

private:
    bool make_context(bool gles, std::string& err);
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool vsync_ = true;
    bool sdl_video_ = false;
};

}  // namespace gfx::detail
