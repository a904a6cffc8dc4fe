#include "ui/pointer.hpp"

#include "core/globals.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/os.hpp"

namespace {
// GUI pixels per window pixel along one axis; 1 while the window size is not known yet.
double gui_scale(double gui, int window) { return window > 0 && gui > 0 ? gui / window : 1.0; }
}  // namespace

GuiPointer gui_pointer() {
    GuiPointer p;
    p.x = input::pointer_x(0) * gui_scale(global.w, sys::window_width());
    p.y = input::pointer_y(0) * gui_scale(global.h, sys::window_height());
    p.pressed = input::pointer_pressed(0);
    p.held = input::pointer_held(0);
    p.released = input::pointer_released(0);
    return p;
}
