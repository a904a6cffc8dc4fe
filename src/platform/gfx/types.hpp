#pragma once
// Small types shared by every part of the drawing layer.
//
// Colours are 24-bit integers with red in the low byte: 0xBBGGRR (255 is red, 0xFF0000 is
// blue). Alphas are 0..1 and are clamped to that range wherever they are drawn. Angles are
// degrees. Handles (textures, surfaces, vertex buffers, shaders, fonts) are ints; -1 is
// "none", and a freed handle is never handed out again.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace gfx {

using Mat4 = glm::mat4;
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Bytes = std::vector<std::uint8_t>;

constexpr int WHITE = 0xFFFFFF;
constexpr int BLACK = 0x000000;
constexpr int RED = 0x0000FF;
constexpr int GREEN = 0x00FF00;
constexpr int BLUE = 0xFF0000;

constexpr int make_colour(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
constexpr int colour_red(int c) { return c & 255; }
constexpr int colour_green(int c) { return (c >> 8) & 255; }
constexpr int colour_blue(int c) { return (c >> 16) & 255; }

// A rectangle of a texture in 0..1 coordinates; top is the picture's first row.
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

struct Size {
    int w = 0, h = 0;
};

// One pixel read back: channels 0..255.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    int colour() const { return make_colour(r, g, b); }
};

enum class Backend { gl, null };

// Which kind of GL context to ask for; any tries desktop GL 3.3 core first, then GLES 3.0.
enum class ContextApi { any, gl33, gles30 };

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };

enum class Primitive { line_list, line_strip, triangle_list, triangle_strip, triangle_fan };

}  // namespace gfx
