// Sprites and surfaces drawn as pictures: every form ends in one textured quad.

#include "platform/gfx/internal.hpp"

#include <algorithm>
#include <cmath>

namespace gfx {

using namespace detail;

namespace {

// Draws sprites and surfaces by reducing each call to an Image and then to one Quad. The sprite
// and surface functions only look up the Image and fill in defaults; the draw_image functions work
// out corners, texture coordinates and colours. emit_quad then splits the quad into two triangles
// and passes them to batch_add. The four arrays share one corner order, clockwise from the top
// left, which has to be kept wherever a Quad is filled.
struct Quad {
    double x[4], y[4];   // top-left, top-right, bottom-right, bottom-left
    UvRect uv;
    int c[4];
};

void emit(int texture, const Quad& q, double alpha) { emit_quad(texture, q.x, q.y, q.uv, q.c, alpha); }

// Local corners (x0, y0)-(x1, y1), scaled, turned counter-clockwise by rot, moved to (x, y).
void place(Quad& q, double x0, double y0, double x1, double y1, double x, double y, double xs,
           double ys, double rot) {
    // Scaling comes before turning, and both are about local (0, 0), which lands on (x, y).
    double lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    double r = rot * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    for (int i = 0; i < 4; ++i) {
        double px = lx[i] * xs, py = ly[i] * ys;
        // y grows downwards, so the sine terms have the opposite signs to the textbook form. With
        // rot = 90 the local point (1, 0) goes to (x, y - 1), straight up.
        q.x[i] = x + px * cs + py * sn;
        q.y[i] = y - px * sn + py * cs;
    }
}

void set_uv(Quad& q, const UvRect& uv) { q.uv = uv; }

void set_colours(Quad& q, const Corners& c) { std::copy(c.c, c.c + 4, q.c); }

}  // namespace

void detail::emit_quad(int texture, const double x[4], const double y[4], const UvRect& uv,
                       const int colours[4], double alpha) {
    // The triangles are 0-1-3 and 3-1-2, sharing the edge from top right to bottom left. When the
    // corners do not form a parallelogram, the picture bends along that edge.
    static constexpr int ORDER[6] = {0, 1, 3, 3, 1, 2};
    const double u[4] = {uv.left, uv.right, uv.right, uv.left};
    const double v[4] = {uv.top, uv.top, uv.bottom, uv.bottom};
    BatchVertex corner[4], out[6];
    for (int k = 0; k < 4; ++k) {
        std::uint8_t c[4];
        colour_bytes(colours[k], alpha, c);
        corner[k] = make_vertex(x[k], y[k], u[k], v[k], c);
    }
    for (int i = 0; i < 6; ++i) out[i] = corner[ORDER[i]];
    batch_add(texture, false, out, 6);
}

int frame_index(double frame, int count) {
    // This also keeps NaN and infinity away from the integer cast below, where they would be
    // undefined behaviour.
    if (count <= 0 || !std::isfinite(frame)) return 0;
    // Floor and not truncation, so negative frames wrap evenly. With count 4, frame 5.7 becomes 5
    // and then 1, while -0.5 becomes -1 and then 3.
    double f = std::floor(frame);
    double m = std::fmod(f, static_cast<double>(count));
    // fmod keeps the sign of its first argument, so a negative remainder is moved up into 0 to
    // count - 1.
    if (m < 0) m += count;
    return static_cast<int>(m);
}

Image surface_image(int surface) {
    Image img;
    // A surface that is gone gives a default Image, and the draw_image functions decide through
    // valid() whether to draw it.
    if (!surface_exists(surface)) return img;
    img.texture = surface_texture(surface);
    img.width = static_cast<float>(surface_width(surface));
    img.height = static_cast<float>(surface_height(surface));
    // Surfaces keep GL's rows, bottom first: the picture's top is v = 1.
    img.uv = UvRect{0, 1, 1, 0};
    return img;
}

void draw_image(const Image& img, double x, double y, double xscale, double yscale, double rot,
                int colour, double alpha) {
    if (!img.valid()) return;
    Quad q;
    // Shifting the corners by the origin makes it the point that lands on (x, y) and the centre of
    // turning. A width of 32 with xorigin 16 spans -16 to 16, and with xscale 2 it covers x - 32
    // to x + 32.
    place(q, -img.xorigin, -img.yorigin, img.width - img.xorigin, img.height - img.yorigin, x, y,
          xscale, yscale, rot);
    set_uv(q, img.uv);
    set_colours(q, Corners::all(colour));
    emit(img.texture, q, alpha);
}

void draw_image_part(const Image& img, double left, double top, double w, double h, double x,
                     double y, double xscale, double yscale, double rot, const Corners& colours,
                     double alpha) {
    if (!img.valid()) return;
    // Only the part inside the picture is drawn; what is cut off on the left or top moves
    // the rest by as much, as if the whole part had been drawn.
    double l = std::max(left, 0.0), t = std::max(top, 0.0);
    // With left = -10, w = 50 and a picture 32 wide, l is 0 and r is min(40, 32) = 32. place then
    // gets local 10 to 32, so the visible piece starts 10 scaled units to the right of x.
    double r = std::min(left + w, static_cast<double>(img.width));
    double b = std::min(top + h, static_cast<double>(img.height));
    // Catches a part wholly outside the picture as well as a zero or negative w or h.
    if (r <= l || b <= t) return;
    const UvRect& uv = img.uv;
    // Pixels are mapped into the picture's own uv range, which need not be the whole texture.
    // Flipped ranges work too: for a surface 100 high, with top 1 and bottom 0, row 25 gives v =
    // 0.75.
    auto u_at = [&](double px) { return uv.left + (uv.right - uv.left) * px / img.width; };
    auto v_at = [&](double py) { return uv.top + (uv.bottom - uv.top) * py / img.height; };
    Quad q;
    // (x, y) is the top left of the requested part and the centre of turning; the picture's origin
    // plays no role here.
    place(q, l - left, t - top, r - left, b - top, x, y, xscale, yscale, rot);
    set_uv(q, UvRect{static_cast<float>(u_at(l)), static_cast<float>(v_at(t)),
                     static_cast<float>(u_at(r)), static_cast<float>(v_at(b))});
    set_colours(q, colours);
    emit(img.texture, q, alpha);
}

void draw_image_stretched(const Image& img, double x, double y, double w, double h, int colour,
                          double alpha) {
    if (!img.valid()) return;
    Quad q;
    // The target size itself serves as the local corners at scale 1. The origin is ignored, so (x,
    // y) is the top left.
    place(q, 0, 0, w, h, x, y, 1, 1, 0);
    set_uv(q, img.uv);
    set_colours(q, Corners::all(colour));
    emit(img.texture, q, alpha);
}

void draw_image_corners(const Image& img, double x1, double y1, double x2, double y2, double x3,
                        double y3, double x4, double y4, double alpha) {
    if (!img.valid()) return;
    // The points must come as top left, top right, bottom right, bottom left; another order twists
    // or mirrors the picture.
    Quad q{{x1, x2, x3, x4}, {y1, y2, y3, y4}, {}, {}};
    set_uv(q, img.uv);
    set_colours(q, Corners::all(WHITE));
    emit(img.texture, q, alpha);
}

// --- sprites ---

void draw_sprite(int sprite, double frame, double x, double y) {
    // The short form uses the current global alpha, whereas draw_sprite_ext takes only the alpha
    // it is given.
    draw_image(sprite_image(sprite, frame), x, y, 1, 1, 0, WHITE, g().alpha);
}

void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale,
                     double rot, int colour, double alpha) {
    draw_image(sprite_image(sprite, frame), x, y, xscale, yscale, rot, colour, alpha);
}

void draw_sprite_part(int sprite, double frame, double left, double top, double w, double h,
                      double x, double y, double xscale, double yscale, int colour, double alpha) {
    draw_image_part(sprite_image(sprite, frame), left, top, w, h, x, y, xscale, yscale, 0,
                    Corners::all(colour), alpha);
}

void draw_sprite_general(int sprite, double frame, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double rot,
                         const Corners& colours, double alpha) {
    draw_image_part(sprite_image(sprite, frame), left, top, w, h, x, y, xscale, yscale, rot,
                    colours, alpha);
}

void draw_sprite_stretched(int sprite, double frame, double x, double y, double w, double h,
                           int colour, double alpha) {
    draw_image_stretched(sprite_image(sprite, frame), x, y, w, h, colour, alpha);
}

void draw_sprite_pos(int sprite, double frame, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha) {
    draw_image_corners(sprite_image(sprite, frame), x1, y1, x2, y2, x3, y3, x4, y4, alpha);
}

// --- surfaces ---

void draw_surface(int surface, double x, double y) {
    // As with sprites, only this short form reads the global alpha.
    draw_image(surface_image(surface), x, y, 1, 1, 0, WHITE, g().alpha);
}

void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot,
                      int colour, double alpha) {
    draw_image(surface_image(surface), x, y, xscale, yscale, rot, colour, alpha);
}

void draw_surface_part(int surface, double left, double top, double w, double h, double x,
                       double y, double xscale, double yscale, int colour, double alpha) {
    // left and top count from the picture's top, although the surface's rows are stored bottom
    // first; the flipped uv from surface_image takes care of that.
    draw_image_part(surface_image(surface), left, top, w, h, x, y, xscale, yscale, 0,
                    Corners::all(colour), alpha);
}

void draw_surface_stretched(int surface, double x, double y, double w, double h, int colour,
                            double alpha) {
    draw_image_stretched(surface_image(surface), x, y, w, h, colour, alpha);
}

}  // namespace gfx
