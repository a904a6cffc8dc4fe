#pragma once
// The pictures of the kinds that draw themselves: the world bosses, the missiles, the title
// logo and the obstacles. Run from their draw handlers through the render hooks.

namespace rt { class Instance; }

// The picture of self at this frame's state; nothing for any other kind.
void draw_self(rt::Instance& self);
