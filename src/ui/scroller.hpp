#pragma once
// The kinetic scroller of the carousels: a drag moves the content one to one, a fling keeps
// going and slows down, the record settles on the nearest item and springs back from the ends.

#include "core/ui_state.hpp"

// A new record with the lengths and the snap pitch set and every other field 0.
ScrollRecord scroll_framework_map_init(double xlength, double ylength, double pitch);

// Advances the record by one frame. A press strictly inside (x, y, width, height) starts a
// drag, which lasts until the pointer is released anywhere. While a drag runs the run
// controller's horizontal swipes are cleared, in the release frame too.
void scroll_framework(ScrollRecord& r, double x, double y, double width, double height);
