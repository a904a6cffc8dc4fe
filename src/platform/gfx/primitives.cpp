// Shapes and user primitives. Generated shapes are wound clockwise on the screen of the 2D
// view (the front side under culling); user triangles keep the order they are given in.

#include "platform/gfx/internal.hpp"

#include <algorithm>
#include <cmath>

namespace gfx {

using namespace detail;

namespace {

// Turns 2D shapes and user-supplied vertices into triangle or line lists for the shared batch.
// Filled shapes are split into triangles, while lines and outlines become thin quads, all added
// without a texture. The public functions pass on explicit colours and alpha or take the current
// ones from g(). User primitives instead gather vertices in g().prim between primitive_begin and
// primitive_end, and the end call converts strips and fans to plain lists before batching them.
struct Pt {
    double x, y;
    int c;
};

// Corners keep the order given, so winding is the caller's concern. Each corner has its own
// colour, but one alpha serves all three.
void add_triangle(const Pt& a, const Pt& b, const Pt& c, double alpha) {
    BatchVertex v[3];
    const Pt* p[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        std::uint8_t cb[4];
        colour_bytes(p[i]->c, alpha, cb);
        v[i] = make_vertex(p[i]->x, p[i]->y, 0, 0, cb);
    }
    batch_add(-1, false, v, 3);
}

// A convex quad given in any winding, emitted clockwise.
void add_quad(Pt q[4], double alpha) {
    // The sum is twice the signed area: (0,0), (10,0), (10,10), (0,10) gives 200. When it is
    // negative, exchanging corners 1 and 3 reverses the winding, and each colour moves with its
    // corner.
    double area = 0;
    for (int i = 0; i < 4; ++i) {
        const Pt &a = q[i], &b = q[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    // With y down a positive shoelace sum runs clockwise on the screen.
    if (area < 0) std::swap(q[1], q[3]);
    // Both halves share the diagonal from corner 1 to corner 3 and are listed so that each keeps
    // the quad's clockwise order.
    add_triangle(q[0], q[1], q[3], alpha);
    add_triangle(q[3], q[1], q[2], alpha);
}

void add_line(double x1, double y1, double x2, double y2, double width, int c1, int c2,
              double alpha) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // A zero length would divide by zero below. The negated comparison also rejects a NaN width.
    if (len <= 0 || !(width > 0)) return;
    // The direction turned a quarter and scaled to half the width: from (0,0) to (10,0) at width 4
    // it is (0,2), so the quad spans y from -2 to 2.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Pt q[4] = {{x1 + nx, y1 + ny, c1}, {x2 + nx, y2 + ny, c2}, {x2 - nx, y2 - ny, c2},
               {x1 - nx, y1 - ny, c1}};
    add_quad(q, alpha);
}

// Outlines are one unit wide, lying inside the shape's edge.
void add_outline(const Pt* pts, int n, double alpha) {
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first.
        const Pt &a = pts[i], &b = pts[(i + 1) % n];
        add_line(a.x, a.y, b.x, b.y, 1, a.c, b.c, alpha);
    }
}

void rectangle(double x1, double y1, double x2, double y2, const Corners& c, bool outline,
               double alpha) {
    // Sorting the edges ties colours 0 to 3 to top left, top right, bottom right and bottom left,
    // whichever opposite corners the caller gave.
    double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    if (!outline) {
        Pt q[4] = {{l, t, c.c[0]}, {r, t, c.c[1]}, {r, b, c.c[2]}, {l, b, c.c[3]}};
        add_quad(q, alpha);
        return;
    }
    // Lines spread half a unit to either side, so the path is moved in by 0.5: for a rectangle
    // from 0 to 10 it runs from 0.5 to 9.5, and the outer edge stays at 0 and 10.
    Pt pts[4] = {{l + 0.5, t + 0.5, c.c[0]}, {r - 0.5, t + 0.5, c.c[1]},
                 {r - 0.5, b - 0.5, c.c[2]}, {l + 0.5, b - 0.5, c.c[3]}};
    add_outline(pts, 4, alpha);
}

void circle(double x, double y, double r, int centre, int edge, bool outline, double alpha) {
    int n = g().circle_precision;
    std::vector<Pt> pts(n);
    // Increasing angles run clockwise on the screen with y down.
    for (int i = 0; i < n; ++i) {
        // With n = 4 the points fall right, bottom, left and top of the centre.
        double a = 2 * M_PI * i / n;
        pts[i] = {x + r * std::cos(a), y + r * std::sin(a), edge};
    }
    if (outline) {
        add_outline(pts.data(), n, alpha);
        return;
    }
    Pt c{x, y, centre};
    // A fan around the centre; the last triangle wraps back to point 0.
    for (int i = 0; i < n; ++i) add_triangle(c, pts[i], pts[(i + 1) % n], alpha);
}

void triangle(const Pt& a, const Pt& b, const Pt& c, bool outline, double alpha) {
    if (!outline) {
        add_triangle(a, b, c, alpha);
        return;
    }
    Pt pts[3] = {a, b, c};
    add_outline(pts, 3, alpha);
}

}  // namespace

// Three segments are the fewest that enclose an area. circle() sizes its point list from this
// value and relies on the range.
void set_circle_precision(int segments) { g().circle_precision = std::clamp(segments, 3, 256); }

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    rectangle(x1, y1, x2, y2, Corners::all(g().colour), outline, g().alpha);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, const Corners& colours,
                           bool outline, double alpha) {
    rectangle(x1, y1, x2, y2, colours, outline, alpha);
}

void draw_circle(double x, double y, double r, bool outline) {
    circle(x, y, r, g().colour, g().colour, outline, g().alpha);
}

void draw_circle_colour(double x, double y, double r, int centre, int edge, bool outline,
                        double alpha) {
    circle(x, y, r, centre, edge, outline, alpha);
}

void draw_line(double x1, double y1, double x2, double y2) {
    add_line(x1, y1, x2, y2, 1, g().colour, g().colour, g().alpha);
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    add_line(x1, y1, x2, y2, width, g().colour, g().colour, g().alpha);
}

void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, int c1,
                            int c2, double alpha) {
    add_line(x1, y1, x2, y2, width, c1, c2, alpha);
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    int c = g().colour;
    triangle({x1, y1, c}, {x2, y2, c}, {x3, y3, c}, outline, g().alpha);
}

void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, int c1,
                          int c2, int c3, bool outline, double alpha) {
    triangle({x1, y1, c1}, {x2, y2, c2}, {x3, y3, c3}, outline, alpha);
}

// --- user primitives ---

void primitive_begin(Primitive kind, int texture) {
    // Beginning again without an end discards the vertices gathered so far.
    Primitives& p = g().prim;
    p.open = true;
    p.kind = kind;
    const TextureRec* t = texture_rec(texture);
    p.texture = t ? texture : -1;
    // The flip is noted once here and applied by primitive_vertex as each vertex arrives.
    p.flip = t && t->flip;
    p.verts.clear();
}

void primitive_vertex(double x, double y, int colour, double alpha, double u, double v) {
    Primitives& p = g().prim;
    // Vertices outside a begin and end pair are ignored.
    if (!p.open) return;
    std::uint8_t c[4];
    colour_bytes(colour, alpha, c);
    // For a flipped texture a v of 0.25 is stored as 0.75.
    p.verts.push_back(make_vertex(x, y, u, p.flip ? 1 - v : v, c));
}

void primitive_end() {
    Primitives& p = g().prim;
    if (!p.open) return;
    p.open = false;
    const std::vector<BatchVertex>& in = p.verts;
    // The output list lives in the shared record and is cleared, not rebuilt, so its memory serves
    // the next primitive.
    std::vector<BatchVertex>& out = p.listed;
    out.clear();
    int n = static_cast<int>(in.size());
    bool lines = p.kind == Primitive::line_list || p.kind == Primitive::line_strip;
    switch (p.kind) {
        // Clearing the lowest bit drops an unpaired last vertex: 5 becomes 4.
        case Primitive::line_list: out.assign(in.begin(), in.begin() + (n & ~1)); break;
        case Primitive::line_strip:
            // Four points give three segments, or six vertices; fewer than two give none.
            for (int i = 0; i + 1 < n; ++i) out.insert(out.end(), {in[i], in[i + 1]});
            break;
        // Leftover vertices are dropped: 8 become 6.
        case Primitive::triangle_list: out.assign(in.begin(), in.begin() + n / 3 * 3); break;
        case Primitive::triangle_strip:
            // Every second triangle of a strip is listed in swapped order to keep the winding.
            for (int i = 0; i + 2 < n; ++i) {
                // Vertices 0 to 3 give triangles 0, 1, 2 and 2, 1, 3.
                if (i % 2 == 0) out.insert(out.end(), {in[i], in[i + 1], in[i + 2]});
                else out.insert(out.end(), {in[i + 1], in[i], in[i + 2]});
            }
            break;
        case Primitive::triangle_fan:
            // Five vertices give 0, 1, 2 then 0, 2, 3 then 0, 3, 4.
            for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {in[0], in[i], in[i + 1]});
            break;
    }
    batch_add(p.texture, lines, out.data(), static_cast<int>(out.size()));
    p.verts.clear();
}

}  // namespace gfx
