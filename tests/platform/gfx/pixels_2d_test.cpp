// Pixel tests of flat drawing on the offscreen context (desktop GL and GLES): colour order,
// blend modes, write masks, the alpha test, surfaces the right way up and PNG rows.

#include "gfx_test_util.hpp"

#include <functional>

namespace {

using gfxtest::Canvas;
using gfxtest::GlTest;
using gfxtest::near;

// Draws into small offscreen surfaces and compares pixels read back with colours worked out by
// hand. GlTest makes a fresh context for every test and parameter. Most tests put a Canvas on the
// target stack for each case, set state, draw, and read through at, which flushes waiting batches
// first. State set by a case outlives its Canvas, so the loops restore it before the next one.
class Pixels2D : public GlTest {};
// Supplies the two context kinds. A TEST_P body has no parameter to run with until its suite is
// instantiated.
GFX_GL_SUITE(Pixels2D);

// 255 fills only the low byte of the colour integer, which is red. A path that swapped the byte
// order would draw blue.
TEST_P(Pixels2D, Colour255DrawsRedOnEveryPath) {
    int white = gfx::texture_create(2, 2, gfxtest::solid(2, 2, gfx::WHITE));
    struct Case {
        const char* how;
        std::function<void()> draw;
    } cases[] = {
        {"a rectangle in the current colour", [] { gfx::set_colour(255); gfx::draw_rectangle(0, 0, 16, 16, false); }},
        {"a sprite tinted", [&] { gfx::draw_image(gfxtest::image_of(white, 16, 16), 0, 0, 1, 1, 0, 255, 1); }},
        {"a primitive vertex", [] {
             gfx::primitive_begin(gfx::Primitive::triangle_strip);
             // A strip takes its corners in Z order, top pair then bottom pair. The quad further
             // down lists them around the edge, because common_quad_bytes picks its own triangle
             // order.
             for (auto [x, y] : {std::pair{0, 0}, {16, 0}, {0, 16}, {16, 16}}) gfx::primitive_vertex(x, y, 255, 1);
             gfx::primitive_end();
         }},
        {"a vertex buffer colour", [] {
             gfx::Vec3 c[4] = {{0, 0, 0}, {16, 0, 0}, {16, 16, 0}, {0, 16, 0}};
             gfx::draw_vertex_buffer(gfxtest::common_quad(c, {0, 0, -1}, 255));
         }},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, gfx::BLACK);
        c.draw();
        EXPECT_TRUE(near(canvas.at(8, 8), 255, 0, 0)) << c.how;
        // The rectangle case leaves the current colour red, which could make a later case pass for
        // the wrong reason.
        gfx::set_colour(gfx::WHITE);
    }
}

TEST_P(Pixels2D, BlendModesAndExplicitFactors) {
    // Target (100, 200, 50), source (200, 100, 0) at alpha 128/255.
    const int dest = gfx::make_colour(100, 200, 50), src = gfx::make_colour(200, 100, 0);
    // With a = 128/255, about 0.502, normal red is 200 * 0.502 + 100 * 0.498 = 150. Subtract
    // ignores alpha: 100 * (1 - 200/255) = 22. Multiply red is 200 * 100/255 + 100 * 0.498 = 128.
    struct Case {
        const char* mode;
        std::function<void()> set;
        int r, g, b;
    } cases[] = {
        {"normal: s*a + d*(1-a)", [] { gfx::set_blend_mode(gfx::BlendMode::normal); }, 150, 150, 25},
        {"add: s*a + d", [] { gfx::set_blend_mode(gfx::BlendMode::add); }, 200, 250, 50},
        {"subtract: d*(1-s)", [] { gfx::set_blend_mode(gfx::BlendMode::subtract); }, 22, 122, 50},
        {"multiply: s*d + d*(1-a)", [] { gfx::set_blend_mode(gfx::BlendMode::multiply); }, 128, 178, 25},
        {"factors one, zero", [] { gfx::set_blend_factors(gfx::BlendFactor::one, gfx::BlendFactor::zero); }, 200, 100, 0},
        {"blending off", [] { gfx::set_blend_enable(false); }, 200, 100, 0},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, dest);
        c.set();
        gfx::set_colour(src);
        gfx::set_alpha(128 / 255.0);
        gfx::draw_rectangle(0, 0, 8, 8, false);
        EXPECT_TRUE(near(canvas.at(4, 4), c.r, c.g, c.b)) << c.mode;
        gfx::reset_state();
    }
}

TEST_P(Pixels2D, ColourWriteMasks) {
    const int dest = gfx::make_colour(100, 200, 50);
    struct Case {
        const char* mask;
        bool r, g, b, a;
        int want_r, want_g, want_b, want_a;
    } cases[] = {
        {"alpha only", false, false, false, true, 100, 200, 50, 64},
        {"colour only", true, true, true, false, 255, 0, 0, 255},
        {"green only", false, true, false, false, 100, 0, 50, 255},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, dest, 1);
        // With blending off the source (255, 0, 0, 64) is written as it is, so each expected
        // channel is either that value or the one the canvas was cleared to.
        gfx::set_blend_enable(false);
        // Set after the Canvas exists, because a GL clear obeys the colour mask too. For the same
        // reason reset_state must run before the next Canvas is made.
        gfx::set_colour_write(c.r, c.g, c.b, c.a);
        gfx::set_colour(gfx::RED);
        gfx::set_alpha(64 / 255.0);
        gfx::draw_rectangle(0, 0, 8, 8, false);
        gfx::Pixel p = canvas.at(4, 4);
        EXPECT_TRUE(near(p, c.want_r, c.want_g, c.want_b)) << c.mask;
        // Checked apart from the colour, since near leaves alpha out of its comparison.
        EXPECT_NEAR(p.a, c.want_a, 2) << c.mask;
        gfx::reset_state();
    }
}

TEST_P(Pixels2D, AlphaTestAgainstTheReference) {
    // The test passes only for alpha above the reference: 50 against 50 is dropped, 50 against 40
    // is drawn.
    struct Case {
        bool on;
        int ref, texel_alpha;
        bool drawn;
    } cases[] = {{true, 50, 40, false}, {true, 50, 60, true}, {true, 50, 50, false},
                 {true, 40, 50, true},  {false, 50, 40, true}};
    for (const Case& c : cases) {
        int tex = gfx::texture_create(2, 2, gfxtest::solid(2, 2, gfx::WHITE, c.texel_alpha));
        Canvas canvas(8, gfx::BLACK);
        // Blended, a passing texel of alpha 60 would show as dark grey 60. Unblended it is full
        // white, so drawn and dropped pixels are 255 and 0.
        gfx::set_blend_enable(false);
        gfx::set_alpha_test(c.on);
        gfx::set_alpha_test_ref(c.ref);
        gfx::draw_image_stretched(gfxtest::image_of(tex, 2, 2), 0, 0, 8, 8);
        int want = c.drawn ? 255 : 0;
        EXPECT_TRUE(near(canvas.at(4, 4), want, want, want))
            << "ref " << c.ref << " texel alpha " << c.texel_alpha << (c.on ? "" : " (test off)");
        gfx::reset_state();
        gfx::texture_free(tex);
    }
}

// Every way of drawing a surface shows it the right way up, also after a round through a
// second surface.
TEST_P(Pixels2D, SurfacesStayTheRightWayUp) {
    const int size = 16;
    int pic = gfx::texture_create(4, 4, gfxtest::quarters(4, gfx::RED, gfx::GREEN, gfx::BLUE, gfx::WHITE));
    int inner = gfx::surface_create(size, size), outer = gfx::surface_create(size, size);
    ASSERT_TRUE(gfx::surface_set_target(inner));
    gfx::set_texture_filter(false);
    gfx::draw_image_stretched(gfxtest::image_of(pic, 4, 4), 0, 0, size, size);
    ASSERT_TRUE(gfx::surface_set_target(outer));  // pushed on top of inner
    gfx::clear(gfx::BLACK);
    // Reads inner while outer is the target. Inner is still on the stack below, hence the two pops
    // that follow.
    gfx::draw_surface(inner, 0, 0);
    gfx::surface_reset_target();
    gfx::surface_reset_target();

    // Takes the reader as a function so the same checks serve surfaces and canvases. The points
    // lie well inside quarters of 8 x 8 pixels. An upside-down picture would swap red with blue
    // and green with white.
    auto quarters_ok = [](const std::function<gfx::Pixel(int, int)>& at, const char* what) {
        EXPECT_TRUE(near(at(3, 3), 255, 0, 0)) << what << ": top left";
        EXPECT_TRUE(near(at(12, 3), 0, 255, 0)) << what << ": top right";
        EXPECT_TRUE(near(at(3, 12), 0, 0, 255)) << what << ": bottom left";
        EXPECT_TRUE(near(at(12, 12), 255, 255, 255)) << what << ": bottom right";
    };
    // Inner is checked as well as outer because a flip in each of two passes would cancel out and
    // leave outer looking right.
    quarters_ok([&](int x, int y) { return gfx::surface_get_pixel(inner, x, y); }, "read back");
    quarters_ok([&](int x, int y) { return gfx::surface_get_pixel(outer, x, y); }, "surface in a surface");

    gfx::Vec3 corners[4] = {{0, 0, 0}, {16, 0, 0}, {16, 16, 0}, {0, 16, 0}};
    int quad = gfxtest::common_quad(corners, {0, 0, -1});
    struct Case {
        const char* how;
        std::function<void()> draw;
    } cases[] = {
        {"draw_surface", [&] { gfx::draw_surface(outer, 0, 0); }},
        {"draw_surface_ext", [&] { gfx::draw_surface_ext(outer, 0, 0, 1, 1, 0, gfx::WHITE, 1); }},
        {"draw_surface_stretched", [&] { gfx::draw_surface_stretched(outer, 0, 0, 16, 16); }},
        {"draw_surface_part, two halves", [&] {
             // Source and destination rows agree in both halves, so a source y counted from the
             // bottom would swap the halves.
             gfx::draw_surface_part(outer, 0, 0, 16, 8, 0, 0);
             gfx::draw_surface_part(outer, 0, 8, 16, 8, 0, 8);
         }},
        {"a primitive with the surface's texture", [&] {
             gfx::primitive_begin(gfx::Primitive::triangle_strip, gfx::surface_texture(outer));
             gfx::primitive_vertex(0, 0, gfx::WHITE, 1, 0, 0);
             gfx::primitive_vertex(16, 0, gfx::WHITE, 1, 1, 0);
             gfx::primitive_vertex(0, 16, gfx::WHITE, 1, 0, 1);
             gfx::primitive_vertex(16, 16, gfx::WHITE, 1, 1, 1);
             gfx::primitive_end();
         }},
        {"a vertex buffer with the surface's texture", [&] { gfx::draw_vertex_buffer(quad, gfx::surface_texture(outer)); }},
    };
    for (const Case& c : cases) {
        Canvas canvas(size, gfx::BLACK);
        gfx::set_texture_filter(false);
        c.draw();
        // The first read fetches the whole surface and the Canvas keeps it, so all four points
        // come from one picture.
        quarters_ok([&](int x, int y) { return canvas.at(x, y); }, c.how);
        gfx::reset_state();
    }
}

TEST_P(Pixels2D, PngRowsRunTopFirst) {
    gfxtest::TempDir dir;
    int w = 0, h = 0;
    gfx::Bytes px;
    // A surface saved as a picture.
    int s = gfx::surface_create(8, 6);
    gfx::surface_set_target(s);
    gfx::clear(gfx::BLUE);
    gfx::set_colour(gfx::RED);
    gfx::draw_rectangle(0, 0, 8, 2, false);
    gfx::surface_reset_target();
    ASSERT_TRUE(gfx::surface_save_png(s, dir.file("surface.png")));
    ASSERT_TRUE(gfx::png_read(dir.file("surface.png"), w, h, px));
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 6);
    EXPECT_EQ(px[0], 255);                     // first row red
    EXPECT_EQ(px[2], 0);
    // Row 5 of 8 pixels starts at byte 5 * 8 * 4 = 160, and blue is the third byte of a pixel.
    EXPECT_EQ(px[(5 * 8) * 4 + 2], 255);        // last row blue
    EXPECT_EQ(px[(5 * 8) * 4 + 0], 0);

    // The presented frame: red world band at the top, a half-transparent white band over the
    // blue background, a green GUI band at the bottom. The screen is opaque throughout.
    gfx::set_background_colour(gfx::BLUE);
    gfx::begin_frame();
    gfx::set_colour(gfx::RED);
    gfx::draw_rectangle(0, 0, 64, 8, false);
    gfx::set_colour(gfx::WHITE);
    gfx::set_alpha(0.5);
    // The last two arguments are the right and bottom edges, not a size: the band covers rows 24
    // to 31, so row 28 is blended while row 40 stays plain blue.
    gfx::draw_rectangle(0, 24, 64, 32, false);
    // Alpha is still 0.5 here, yet the green band is expected solid, so begin_gui has to go back
    // to opaque drawing.
    gfx::begin_gui();
    gfx::set_colour(gfx::GREEN);
    gfx::draw_rectangle(0, 56, 64, 64, false);
    gfx::end_frame();
    ASSERT_TRUE(gfx::save_frame_png(dir.file("frame.png")));
    gfx::present();
    ASSERT_TRUE(gfx::png_read(dir.file("frame.png"), w, h, px));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &px[(size_t(y) * w + x) * 4];
        return gfx::Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(32, 2), 255, 0, 0));
    // Half white over blue: 0.5 * 255 + 0.5 * 0 is about 128 for red and green, while blue stays
    // 255.
    EXPECT_TRUE(near(at(32, 28), 128, 128, 255));
    EXPECT_TRUE(near(at(32, 40), 0, 0, 255));
    EXPECT_TRUE(near(at(32, 61), 0, 255, 0));
    int see_through = 0;
    // Walks the alpha bytes only. Blending alpha with the colour factors would leave the white
    // band at 0.5 * 0.5 + 1 * 0.5 = 0.75, about 191, and the saved picture would be see-through
    // there.
    for (size_t i = 3; i < px.size(); i += 4) see_through += px[i] != 255;
    EXPECT_EQ(see_through, 0);
}

}  // namespace
