#pragma once
// The first pointer as the menus see it: its position in GUI pixels and its state this frame.

struct GuiPointer {
    double x = 0, y = 0;
    bool pressed = false;   // went down this frame
    bool held = false;
    bool released = false;
};

// Reads the first pointer now; window pixels are scaled to the GUI size (global.w x global.h).
GuiPointer gui_pointer();
