#pragma once
// 2D drawing: sprites, surfaces, shapes and primitives. Positions are in the current view's
// units; every vertex goes through the current world matrix, so the same calls draw flat
// in 3D (in the world's xy plane at z 0 before the matrix). Everything goes through one
// batched stream, flushed when the texture, shader, blending, mask, target or another state
// changes.
//
// Rotation is in degrees, counter-clockwise on the screen of the 2D view (y down). Corner
// colours are given top-left, top-right, bottom-right, bottom-left.

#include "platform/gfx/types.hpp"

namespace gfx {

// A picture to draw: a rectangle of a texture with its size and origin.
struct Image {
    int texture = -1;
    UvRect uv;
    float width = 0, height = 0;   // in pixels
    float xorigin = 0, yorigin = 0;
    bool valid() const { return texture >= 0 && width > 0 && height > 0; }
};

struct Corners {
    int c[4] = {WHITE, WHITE, WHITE, WHITE};
    static Corners all(int colour) { return {{colour, colour, colour, colour}}; }
    static Corners vertical(int top, int bottom) { return {{top, top, bottom, bottom}}; }
};

// The frame drawn for a frame number: floor(frame) mod count, also for negative numbers.
int frame_index(double frame, int count);

Image sprite_image(int sprite, double frame);   // invalid when the sprite is unknown
Image surface_image(int surface);               // origin (0, 0); invalid when missing

// The picture with its origin at (x, y), scaled and turned about that point.
void draw_image(const Image& img, double x, double y, double xscale = 1, double yscale = 1,
                double rot = 0, int colour = WHITE, double alpha = 1);
// The part (left, top, w, h) of the picture, in its pixels, with the part's top-left corner
// at (x, y), scaled and turned about that point; the origin is not used.
void draw_image_part(const Image& img, double left, double top, double w, double h, double x,
                     double y, double xscale, double yscale, double rot, const Corners& colours,
                     double alpha);
void draw_image_stretched(const Image& img, double x, double y, double w, double h,
                          int colour = WHITE, double alpha = 1);
// The picture's corners placed at four points (top-left, top-right, bottom-right, bottom-left).
void draw_image_corners(const Image& img, double x1, double y1, double x2, double y2, double x3,
                        double y3, double x4, double y4, double alpha = 1);

// --- sprites by number (see sprites.hpp for names); the plain forms draw in white at the
// current alpha ---
void draw_sprite(int sprite, double frame, double x, double y);
void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale,
                     double rot, int colour, double alpha);
// draw_sprite_ext unturned, cut to the outline of what can change a pixel at this alpha: the
// texels whose alpha times the drawing's alpha rounds to nothing blend nothing in, and are
// left out where they can be (the frame's edges and corners). For soft round sprites drawn
// large (glows and shadows on the floor).
void draw_sprite_fitted(int sprite, double frame, double x, double y, double xscale, double yscale, int colour,
                        double alpha);
void draw_sprite_part(int sprite, double frame, double left, double top, double w, double h,
                      double x, double y, double xscale = 1, double yscale = 1, int colour = WHITE,
                      double alpha = 1);
void draw_sprite_general(int sprite, double frame, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double rot,
                         const Corners& colours, double alpha);
void draw_sprite_stretched(int sprite, double frame, double x, double y, double w, double h,
                           int colour = WHITE, double alpha = 1);
void draw_sprite_pos(int sprite, double frame, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha = 1);

// --- surfaces, drawn the right way up ---
void draw_surface(int surface, double x, double y);
void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot,
                      int colour, double alpha);
void draw_surface_part(int surface, double left, double top, double w, double h, double x,
                       double y, double xscale = 1, double yscale = 1, int colour = WHITE,
                       double alpha = 1);
void draw_surface_stretched(int surface, double x, double y, double w, double h,
                            int colour = WHITE, double alpha = 1);

// --- shapes, in the current colour and alpha unless colours are given ---
void set_circle_precision(int segments);  // 32 at start, kept within 3..256
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_colour(double x1, double y1, double x2, double y2, const Corners& colours,
                           bool outline, double alpha = 1);
void draw_circle(double x, double y, double r, bool outline);
void draw_circle_colour(double x, double y, double r, int centre, int edge, bool outline,
                        double alpha = 1);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, int c1,
                            int c2, double alpha = 1);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          int c1, int c2, int c3, bool outline, double alpha = 1);

// --- primitives: vertices with their own colour and alpha, optionally textured ---
// texture: -1 for none; texture coordinates are in the picture's orientation (v 0 at the
// top), also for a surface's texture.
void primitive_begin(Primitive kind, int texture = -1);
void primitive_vertex(double x, double y, int colour, double alpha, double u = 0, double v = 0);
void primitive_end();

// Sends what is batched to the GPU now (the layer does this itself when needed).
void flush();

}  // namespace gfx
